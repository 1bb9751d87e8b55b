#pragma once
#include <string>

#include "core/skill_data.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/render/particle_emitter.h"
#include "engine/routine.h"

class DiceRoller;
class Enhancer;

// One die of the dice row: its face, its burn and shock marks and whether it
// may still be dragged. Every face set is counted, rolled and tested against
// the enhancers that replace or follow a face.
class Dice : public engine::Component {
public:
    int value = 1;  // the face, 1 to 6
    bool isBurned = false;
    bool isShocked = false;
    bool isDraggable = true;
    bool hasRerolled = false;  // an enhancer replaced the face; never cleared in play

    // Set in the die template.
    engine::Ref<DiceRoller> diceRoller;  // found among the children when unset
    engine::Ref<engine::GameObject> fxBurn;
    engine::Ref<engine::GameObject> fxShock;
    engine::Ref<engine::ParticleEmitter> fxApplySkill;

    static bool IsFace(int face) { return face >= 1 && face <= 6; }

    // Sets the face; `enhancer` is the widget behind the change, or null. A face
    // outside 1..6 is refused with a warning and the die keeps its face.
    void SetValue(int newValue, Enhancer* enhancer);
    void SetBurn(bool burn);
    void SetShocked(bool shocked);
    void ApplyEnhancerFx(const Enhancer& enhancer);
    // 0.5 s, the effect with the skill's icon, 0.5 s more; the icon is read now.
    engine::Routine ApplySkillFx(const SkillDataPtr& skill);
    void ResetRerollState() { hasRerolled = false; }

protected:
    void Awake() override;

private:
    void ShowMarks();
    static void CountFace(int face);
    static engine::Routine SkillFxSequence(engine::Ref<engine::ParticleEmitter> fx,
                                           std::string iconSprite);
};
