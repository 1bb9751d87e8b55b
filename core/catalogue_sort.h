#pragma once
#include <vector>

#include "core/card_data.h"
#include "core/enemy_profile.h"
#include "core/enhancer_data.h"
#include "core/game_event_so.h"
#include "core/skill_data.h"
#include "core/squad_profile.h"

// Each catalogue list in its fixed order: a stable sort by its text key under
// CultureCompare, so records with equal keys keep their delivery order and
// unset keys come first. Null entries, which the parsers never produce, sort
// as unset.
void SortCards(std::vector<CardDataPtr>& list);          // by cardId
void SortSkills(std::vector<SkillDataPtr>& list);        // by skillName
void SortEnhancers(std::vector<EnhancerDataPtr>& list);  // by desc
void SortSquads(std::vector<SquadProfilePtr>& list);     // by squadId
void SortEvents(std::vector<GameEventSOPtr>& list);      // by eventTitle
void SortEnemies(std::vector<EnemyProfilePtr>& list);    // by enemyAnimator, "" when none
