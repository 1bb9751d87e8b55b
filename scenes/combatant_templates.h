#pragma once
#include "engine/game_object.h"

// The battle scene's templates for combatants and their icons: what the scene
// holds, built in code. Sizes are world units (the battle camera shows 14.5
// units from top to bottom).
namespace combatant_templates {

// A status icon and an intent icon: a Skill with its picture and count.
engine::Template StatusIcon();
engine::Template IntentIcon();

// A squad member and an enemy: body, shadow, health bar with its numbers,
// the two icon rows and the effect emitters.
engine::Template PlayerTemplate();
engine::Template EnemyTemplate();

}  // namespace combatant_templates
