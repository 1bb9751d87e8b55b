#pragma once
#include <variant>

#include "core/enemy_profile.h"
#include "core/squad_profile.h"

// The record a combatant fills itself from: a squad member's or an enemy's.
using CharacterData = std::variant<std::monostate, SquadProfilePtr, EnemyProfilePtr>;
