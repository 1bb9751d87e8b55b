#include "battle/dice_roller.h"

#include "battle/dice.h"
#include "battle/enhancer_actions.h"
#include "engine/game_object.h"
#include "engine/random.h"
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
    // Each die tumbles on its own: its own first face and beat. The looks'
    // stream, so a seeded battle draws the same faces whatever is shown.
    if (rolling_ == 0) {
        flickerTime_ = engine::LooksRandom::Range(0.0f, kFlickerInterval);
        flickerFace_ = engine::LooksRandom::Range(1, 7);
    }
    ++rolling_;
    co_await engine::Wait(rollDuration);
    --rolling_;
    if (animator) animator->SetEnabled(false);
    ShowFace(value);
}

void DiceRoller::Update() {
    // The rolling look: random faces flash by, never the same twice running,
    // until the roll settles.
    if (rolling_ <= 0) return;
    flickerTime_ += engine::Time::deltaTime();
    if (flickerTime_ < kFlickerInterval) return;
    flickerTime_ = 0;
    const int next = engine::LooksRandom::Range(1, 6);
    flickerFace_ = next >= flickerFace_ ? next + 1 : next;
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
