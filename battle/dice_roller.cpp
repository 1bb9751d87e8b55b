#include "battle/dice_roller.h"

#include "battle/dice.h"
#include "battle/enhancer_actions.h"
#include "engine/game_object.h"
#include "engine/time.h"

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

    co_await EnhancerActions::AfterRoll(value);
}
