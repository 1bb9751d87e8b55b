/*
 * Applies hits, heals and block to one combatant and drives the display that goes with them.
 * TakeDamage spends block, then the persistent block status, and passes the rest to
 * ApplyHealthDamage, which lowers currentHealth and either calls Die or starts the hurt feedback.
 * Die sets isDead, and from then on the damage methods return early. The bar's scale, the red fill
 * and the body colour each have a routine whose handle is stopped before a new one starts, so two
 * runs of the same effect never overlap. Totals, death and flashes need the character that Awake
 * looks up.
 */
#include "battle/health_bar.h"

#include <algorithm>
#include <memory>
#include <string>

#include "battle/character.h"
#include "battle/enemy.h"
#include "battle/enemy_manager.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "battle/screen_shake_manager.h"
#include "core/battle_data.h"
#include "core/run_state.h"
#include "core/saturating.h"
#include "core/sound_manager.h"
#include "core/store_achievements.h"
#include "engine/haptics.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace {

void PlayOneShot(const std::string& name) {
    if (SoundManager::Instance) SoundManager::Instance->PlayOneShot(name);
}

void PlayRandomFromGroup(const std::string& prefix) {
    if (SoundManager::Instance) SoundManager::Instance->PlayRandomFromGroup(prefix);
}

}  // namespace

// The lambda runs on the first call only; later calls return the same pointer, so bars that keep
// the default share one record.
SkillDataPtr HealthBar::PersistentBlockKind() {
    static const SkillDataPtr kind = [] {
        auto s = std::make_shared<SkillData>();
        s->skillItem = SkillData::SkillItem::PersistentBlock;
        return s;
    }();
    return kind;
}

void HealthBar::Awake() {
    character_ = gameObject().GetComponentInParent<Character>();
    // Taken once, before any flash, so that a hit during a flash cannot store red as the colour to
    // go back to.
    if (character_ && character_->avatar) characterOriginalColor_ = character_->avatar->color;
    SetFill(greenFill);
}

void HealthBar::Init(int remainingHealth, int totalHealth) {
    currentHealth = remainingHealth;
    block = 0;
    maxHealth = totalHealth;
    UpdateHealthText();
    // A lerp still running would write its own scale over the new one on a later frame.
    StopRoutine(lerpRoutine_);
    SetBarFraction(Fraction());
}

// Example: damage 10 against block 4 and a status value of 3 shows a block number 4, hides the
// badge, shows a block number 3, takes 3 off the status and leaves 3 for the damage number and
// health.
void HealthBar::TakeDamage(int damage, bool cannotBlock) {
    // The dead stay as they fell: no number, no sound, no second death.
    if (character_ && character_->isDead) return;
    if (damage <= 0) return;

    if (cannotBlock) {
        ShowDamageObj(damage);
        ApplyHealthDamage(damage);
        return;
    }

    if (block > 0) {
        // The smaller of the two, so neither block nor damage can go below 0.
        const int absorbed = std::min(block, damage);
        block -= absorbed;
        ShowBlockObj(absorbed);
        damage -= absorbed;
        if (block > 0) {
            if (blockText) blockText->text = std::to_string(block);
        } else {
            if (blockObj) blockObj->SetActive(false);
            SetFill(greenFill);
            if (blockText) blockText->text.clear();
        }
    }

    if (damage > 0 && character_) {
        if (Skill* status = character_->GetStatusEffectSkill(persistentBlockSkillData)) {
            const int absorbed = std::min(status->value, damage);
            ShowBlockObj(absorbed);
            // Made before the status may go, so it shows the icon it had.
            engine::Routine fx = character_->ApplyStatusFx(*status);
            character_->RemoveStatusEffectCount(persistentBlockSkillData, absorbed);
            if (character_->isActiveAndEnabled()) character_->StartRoutine(std::move(fx));
            damage -= absorbed;
        }
    }

    if (damage > 0) ShowDamageObj(damage);
    // A fully absorbed hit arrives here as 0 and returns at once, so it plays no haptics and
    // leaves the pending achievements alone.
    ApplyHealthDamage(damage);
}

void HealthBar::TakeDamageIgnoreBlock(int damage) {
    ApplyHealthDamage(damage);
}

// Checks damage and death again because TakeDamageIgnoreBlock comes here directly.
void HealthBar::ApplyHealthDamage(int damage) {
    if (damage <= 0) return;
    if (character_ && character_->isDead) return;
    engine::Haptics::Play(engine::HapticPreset::LightImpact);

    const bool squadMember = dynamic_cast<Player*>(character_.Get()) != nullptr;
    if (squadMember) {
        // Bookkeeping of the battle in progress: no disk sync of its own.
        RunState::LazySync lazy;
        RunState::SetAchievementPending(StoreAchievements::ACH_ON_A_ROLL, false);
        RunState::SetAchievementPending(StoreAchievements::ACH_UNTOUCHABLE, false);
    }

    // 5 health minus 8 gives 0, not -3. The inner max keeps the upper bound from falling below the
    // lower one, which std::clamp does not allow.
    currentHealth = std::clamp(currentHealth - damage, 0, std::max(maxHealth, 0));
    UpdateHealthText();
    StartHealthBarLerp(Fraction());
    // Without a character the text and bar still change, but there is no death, total or flash.
    if (!character_) return;

    if (currentHealth < 1) {
        Die(damage, squadMember);
        return;
    }
    if (squadMember) {
        BattleData::totalDamageTaken = saturating::Add(BattleData::totalDamageTaken, damage);
        PlayRandomFromGroup("Hurt");
    } else {
        BattleData::totalDamageDealt = saturating::Add(BattleData::totalDamageDealt, damage);
        PlayRandomFromGroup("Hit");
    }
    if (character_->animator) character_->animator->SetTrigger("Hurt");
    FlashRed(character_.Get());
    if (fxBloodSplash) fxBloodSplash->Play();
    StartRedFlash();
}

// A damage of 0, as FallIfEmpty passes, leaves the totals as they are while the rest of the death
// runs in full.
void HealthBar::Die(int damage, bool squadMember) {
    Character& who = *character_;
    auto* enemy = dynamic_cast<Enemy*>(&who);
    // The killing blow counts like any other.
    if (squadMember)
        BattleData::totalDamageTaken = saturating::Add(BattleData::totalDamageTaken, damage);
    else
        BattleData::totalDamageDealt = saturating::Add(BattleData::totalDamageDealt, damage);

    // Set before the calls below, so damage that reaches this bar during them returns early and
    // cannot start a second death.
    who.isDead = true;
    if (who.animator) who.animator->SetBool("Dead", true);
    who.RemoveAll();
    if (enemy && enemy->isLeader && isActiveAndEnabled()) StartRoutine(RotateDeadEnemy(enemy));
    if (!squadMember) {
        RunState::LazySync lazy;  // synced with the battle's end
        RunState::CountEnemyKilled();
        // A fallen enemy that does not lead goes at once; the leader goes
        // after handing the lead on. None stays on the board at 0.
        if (enemy && !enemy->isLeader) enemy->DeadAnim();
    } else {
        if (GameManager::Instance) GameManager::Instance->Gameover();
        who.DeadAnim();
    }
    PlayOneShot("Dead");
}

engine::Routine HealthBar::RotateDeadEnemy(engine::Ref<Enemy> enemy) {
    co_await engine::Wait(1.0f);
    // The enemy may have been destroyed during the wait.
    if (!enemy) co_return;
    if (EnemyManager::Instance) {
        std::vector<Enemy*> living = EnemyManager::Instance->GetAllEnemies();
        if (!living.empty()) EnemyManager::Instance->SwapEnemy(enemy.Get(), living.front());
    }
    // Hides this bar, which ends this routine: nothing may follow.
    enemy->DeadAnim();
}

void HealthBar::Heal(int amount) {
    // Capped at maxHealth: 90 of 100 healed by 30 gives 100. A negative amount can bring health to
    // 0, but Die is not called from here; that is left to FallIfEmpty.
    currentHealth = std::clamp(saturating::Add(currentHealth, amount), 0, std::max(maxHealth, 0));
    UpdateHealthText();
    StartHealthBarLerp(Fraction());
}

void HealthBar::FallIfEmpty() {
    if (currentHealth >= 1 || !character_ || character_->isDead) return;
    Die(0, dynamic_cast<Player*>(character_.Get()) != nullptr);
}

void HealthBar::AddBlock(int amount) {
    block = saturating::Add(block, amount);
    if (blockObj) blockObj->SetActive(true);
    SetFill(blueFill);
    if (blockText) blockText->text = std::to_string(block);
}

void HealthBar::RemoveAllBlock() {
    block = 0;
    if (blockObj) blockObj->SetActive(false);
    SetFill(greenFill);
    if (blockText) blockText->text.clear();
}

void HealthBar::ShowDamageObj(int damage) {
    if (damage <= 0) return;
    if (ScreenShakeManager::Instance) ScreenShakeManager::Instance->Shake();
    if (floatingText) floatingText->Show(std::to_string(damage), FloatingText::TextType::Damage);
}

void HealthBar::ShowBlockObj(int blockAmount) {
    if (blockAmount <= 0) return;
    if (floatingTextBlock)
        floatingTextBlock->Show(std::to_string(blockAmount), FloatingText::TextType::Block);
}

void HealthBar::FlashRed(Character*) {
    StopRoutine(bodyFlashRoutine_);
    if (isActiveAndEnabled()) bodyFlashRoutine_ = StartRoutine(FlashRedOnce());
}

void HealthBar::UpdateHealthText() {
    if (healthText)
        healthText->text = std::to_string(currentHealth) + "/" + std::to_string(maxHealth);
}

void HealthBar::SetFill(const std::string& sprite) {
    if (fillRenderer) fillRenderer->SetSprite(sprite);
}

float HealthBar::Fraction() const {
    // Avoids a division by zero and shows an empty bar. Otherwise 30 of 120 gives 0.25, which
    // needs the casts, as integer division would give 0.
    if (maxHealth <= 0) return 0;
    return static_cast<float>(currentHealth) / static_cast<float>(maxHealth);
}

void HealthBar::SetBarFraction(float fraction) {
    if (healthBar) healthBar->transform().SetLocalScale({fraction, 1, 1});
}

void HealthBar::StartHealthBarLerp(float target) {
    StopRoutine(lerpRoutine_);
    if (isActiveAndEnabled())
        lerpRoutine_ = StartRoutine(LerpHealthBar(target));
    else
        SetBarFraction(target);  // a hidden bar just shows the value when it comes back
}

engine::Routine HealthBar::LerpHealthBar(float target) {
    if (!healthBar) co_return;
    // Starts from the scale on screen, not from the former health, so a hit during a lerp carries
    // on from where the bar is. Going from 1.0 to 0.4, the scale is 0.7 halfway through the
    // duration.
    const float start = healthBar->transform().localScale().x;
    float elapsed = 0;
    while (elapsed < healthBarLerpDuration) {
        elapsed += engine::Time::deltaTime();
        const float t = std::min(elapsed / healthBarLerpDuration, 1.0f);
        if (!healthBar) co_return;
        SetBarFraction(start + (target - start) * t);
        co_await engine::NextFrame();
    }
    // Reached at once when healthBarLerpDuration is 0 or less, so the bar still gets its value.
    SetBarFraction(target);
}

void HealthBar::StartRedFlash() {
    StopRoutine(redFlashRoutine_);
    if (isActiveAndEnabled()) redFlashRoutine_ = StartRoutine(RedFlash());
}

engine::Routine HealthBar::RedFlash() {
    SetFill(redFill);
    co_await engine::Wait(redFillDuration);
    // Chosen after the wait, so block gained or used up during the flash decides which fill comes
    // back.
    SetFill(block > 0 ? blueFill : greenFill);
}

engine::Routine HealthBar::FlashRedOnce() {
    if (character_ && character_->avatar) character_->avatar->color = {1, 0, 0, 1};
    co_await engine::Wait(characterHurtFlashDuration);
    if (character_ && character_->avatar) character_->avatar->color = characterOriginalColor_;
}
