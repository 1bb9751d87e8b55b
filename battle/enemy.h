#pragma once
#include "battle/character.h"
#include "core/enemy_profile.h"

// An enemy.
class Enemy : public Character {
public:
    EnemyProfilePtr enemyProfile;

    // Takes an enemy profile, else throws std::invalid_argument. Sizes the body
    // and places the intent row by the enemy's level.
    void Init(const CharacterData& data) override;
    // AddIntent under another name.
    void ShowRandomIntent(const SkillDataPtr& skillData, int value);

    // The run modifier "IncreaseEnemyHealth" adds a fifth, rounded up.
    static int ModifiedHealth(int health, bool increased);
};
