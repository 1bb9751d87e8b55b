#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/skill_data.h"

// One enemy (label "enemy"). Read-only once loaded.
// Sorted in the catalogue by `enemyAnimator` (empty when it has none).
struct EnemyProfile {
    // One more skill the enemy may show as an intent, with the inclusive range
    // its value is drawn from.
    struct SkillEntry {
        SkillDataPtr skillData;
        int minSkillValue = 0;
        int maxSkillValue = 0;
    };

    std::string name;  // the record's object name

    std::string enemyId;  // saved so a restarted battle meets the same enemies
    std::string enemySprite;
    std::string enemyAnimator;  // animation asset name; the sort key
    int health = 0;
    int level = 0;  // 1 to 10
    int minAttack = 0;
    int maxAttack = 0;  // inclusive
    int minBlock = 0;
    int maxBlock = 0;  // inclusive
    std::vector<SkillEntry> skillEntries;
    std::string hurtSound;
};

using EnemyProfilePtr = std::shared_ptr<const EnemyProfile>;
