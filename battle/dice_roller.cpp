#include "battle/dice_roller.h"

#include "battle/dice.h"
#include "battle/enhancer_manager.h"
#include "battle/health_bar.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "battle/skill.h"
#include "core/const_keys.h"
#include "core/run_state.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "run/enhancer.h"

namespace {

using Item = EnhancerData::EnhancerItem;

Enhancer* Held(Item item) {
    return EnhancerManager::Instance ? EnhancerManager::Instance->HasEnhancerItem(item) : nullptr;
}

Player* Leader() {
    return PlayerManager::Instance ? PlayerManager::Instance->GetLeader() : nullptr;
}

// The leader's live Poison status, matched by kind like every status lookup.
Skill* PoisonOf(const Character& c) {
    for (const auto& s : c.statusEffects)
        if (s && !s->gameObject().IsPendingDestroy() && s->IsKind(SkillData::SkillItem::Poison))
            return s.Get();
    return nullptr;
}

}  // namespace

void DiceRoller::Awake() {
    if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
}

void DiceRoller::StartRoll(int value) {
    StartRoutine(RollDice(value));
}

engine::Routine DiceRoller::RollDice(int value) {
    if (animator) animator->SetEnabled(true);
    ++rolling_;
    co_await engine::Wait(rollDuration);
    --rolling_;
    if (animator) animator->SetEnabled(false);
    ShowFace(value);
}

void DiceRoller::Update() {
    // The rolling look: the faces flash by in turn until the roll settles.
    if (rolling_ <= 0) return;
    flickerTime_ += engine::Time::deltaTime();
    if (flickerTime_ < kFlickerInterval) return;
    flickerTime_ = 0;
    flickerFace_ = flickerFace_ % 6 + 1;
    ShowFace(flickerFace_);
}

void DiceRoller::ShowFace(int value) {
    const auto i = static_cast<size_t>(value - 1);
    // Only a face with a picture changes the image.
    if (!spriteRenderer || value < 1 || i >= diceSpritesRed.size() || diceSpritesRed[i].empty())
        return;
    spriteRenderer->SetSprite(diceSpritesRed[i]);
}

engine::Routine DiceRoller::ApplyEnhancerEffect(engine::Ref<Dice> dice, int value) {
    const float wait = dice && dice->diceRoller ? dice->diceRoller->rollDuration : 2.0f;
    co_await engine::Wait(wait);

    if (value == 6) {
        if (engine::Ref<Enhancer> rose = Held(Item::ThornedRose)) {
            if (engine::Ref<Player> leader = Leader()) {
                co_await leader->ApplyEnhancerFx(*rose);
                if (leader && leader->healthBar) leader->healthBar->AddBlock(1);
            }
        }
        if (engine::Ref<Enhancer> quill = Held(Item::GlassQuill)) {
            engine::Ref<Player> leader = Leader();
            if (leader && PoisonOf(*leader)) {
                co_await leader->ApplyEnhancerFx(*quill);
                if (leader)
                    if (Skill* poison = PoisonOf(*leader)) poison->UpdateNewValue(-1);
            }
        }
    }
    if (value == 1 && Held(Item::CopperGears) && RunState::StoreOpen()) {
        RunState::GainCoins(1);
    }
}
