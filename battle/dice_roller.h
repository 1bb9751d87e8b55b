#pragma once
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine.h"

class Dice;

// The die's roll animator, on the die's image object (with its sprite renderer
// and, when the template has one, its animator).
class DiceRoller : public engine::Component {
public:
    float rollDuration = 2.0f;  // seconds of rolling, and before the after-roll effects
    // Face pictures: entry i shows face i + 1.
    std::vector<std::string> diceSpritesRed;
    // Looked up on this object at creation when the template leaves them unset.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Animator> animator;

    // The roll: rolling for `rollDuration`, then the picture of `value`.
    engine::Routine RollDice(int value);
    void StartRoll(int value);
    // The after-roll enhancer effects for face `value`; the die runs it.
    static engine::Routine ApplyEnhancerEffect(engine::Ref<Dice> dice, int value);

    bool isRolling() const { return rolling_ > 0; }
    // Seconds between the faces flashed while rolling.
    static constexpr float kFlickerInterval = 0.08f;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override { rolling_ = 0; }  // the rolls stop with it

private:
    void ShowFace(int value);

    int rolling_ = 0;  // rolls under way (a re-set face starts another)
    float flickerTime_ = 0;
    int flickerFace_ = 1;
};
