/*
 * Turns an enemy profile into a battle-ready enemy: sprite and animator, health raised by the
 * run's modifier, then body size and intent row height by level. Init does this in one pass, and
 * parts the template lacks are skipped.
 */
#include "battle/enemy.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "core/run_state.h"

namespace {

struct EnemySize {
    float scale;       // of the body
    float intentRowY;  // height of the intent row over the body
};

// Bigger enemies by level; other levels keep the template's look.
std::optional<EnemySize> SizeForLevel(int level) {
    if (level >= 1 && level <= 3) return EnemySize{0.5f, 2.1f};
    if (level == 4 || level == 5) return EnemySize{0.55f, 2.1f};
    if (level == 6 || level == 7) return EnemySize{0.6f, 2.5f};
    if (level == 8 || level == 9) return EnemySize{0.625f, 2.5f};
    if (level == 10) return EnemySize{0.7f, 3.0f};
    // Levels outside 1 to 10 end up here, and Init then changes neither scale nor row height.
    return std::nullopt;
}

}  // namespace

int Enemy::ModifiedHealth(int health, bool increased) {
    if (!increased) return health;
    // In single precision on purpose: 1.2f is a hair above 1.2, so 50 gives 61.
    const float product = static_cast<float>(health) * 1.2f;
    // Rounding to float decides whether a whole result gains a point: 10 gives exactly 12, while
    // 50 lands just above 60 and gives 61.
    return static_cast<int>(std::ceil(product));
}

void Enemy::Init(const CharacterData& data) {
    // A wrong type and a null profile are both refused before any member changes.
    const auto* profile = std::get_if<EnemyProfilePtr>(&data);
    if (!profile || !*profile)
        throw std::invalid_argument("Invalid data type for Enemy. Expected EnemyProfile.");
    enemyProfile = *profile;
    if (avatar) avatar->SetSprite(enemyProfile->enemySprite);
    if (animator) {
        animator->controller = enemyProfile->enemyAnimator;
        animator->facing = -1;
    }

    const bool increased = RunState::Has(RunState::Modifier::IncreaseEnemyHealth);
    const int health = ModifiedHealth(enemyProfile->health, increased);
    if (healthBar) healthBar->Init(health, health);

    if (auto size = SizeForLevel(enemyProfile->level)) {
        if (avatar) avatar->transform().SetLocalScale({size->scale, size->scale, size->scale});
        if (intentLayoutManager)
            intentLayoutManager->transform().SetLocalPosition({0, size->intentRowY, 0});
    }
}

void Enemy::ShowRandomIntent(const SkillDataPtr& skillData, int value) {
    AddIntent(skillData, value);
}
