/*
 * Moves a character's transform in short tweens around a rest pose taken at Awake. One tween
 * handle is shared by all motions, so starting one ends the one before it.
 */
#include "engine/animator.h"

#include "engine/game_object.h"
#include "engine/transform_tweens.h"
#include "engine/tween_sequence.h"

namespace engine {

void Animator::Awake() {
    restPosition_ = transform().localPosition();
    restRotation_ = transform().localRotation();
}

void Animator::OnDisable() { motion_.Kill(); }

void Animator::SetTrigger(const std::string& name) {
    // Recorded before Play decides, so unknown names and triggers fired on the dead are listed
    // too.
    fired_.push_back(name);
    Play(name);
}

void Animator::SetBool(const std::string& name, bool value) {
    // A flag not set before reads as false, so setting it to false first starts nothing.
    bool was = GetBool(name);
    flags_[name] = value;
    if (value == was) return;
    Transform& t = transform();
    if (name == "Dead" && value) {
        motion_.Kill();
        t.SetLocalPosition(restPosition_);
        // The body tips 80 degrees to the side it faces: +80 for facing 1, -80 for -1.
        motion_ = TransformTweens::Rotate(t, restRotation_ + 80 * facing, 0.6f).SetEase(Ease::InQuad);
    } else if (name == "Walk") {
        motion_.Kill(true);
        t.SetLocalPosition(restPosition_);
        if (value)
            motion_ = TransformTweens::MoveLocal(t, restPosition_ + Vec3{0, 0.12f, 0}, 0.18f)
                          .SetEase(Ease::InOutSine)
                          .SetLoops(-1, LoopType::Yoyo);
    }
}

bool Animator::GetBool(const std::string& name) const {
    auto it = flags_.find(name);
    return it != flags_.end() && it->second;
}

void Animator::Play(const std::string& name) {
    if (GetBool("Dead")) return;  // the dead don't move again
    Transform& t = transform();
    auto seq = [&](Vec3 offset, float out, float back) {
        motion_.Kill(true);
        // Starting from rest keeps an interrupted move from shifting the character for good.
        t.SetLocalPosition(restPosition_);
        Sequence s = Tweens::NewSequence();
        s.Append(TransformTweens::MoveLocal(t, restPosition_ + offset, out).SetEase(Ease::OutQuad));
        s.Append(TransformTweens::MoveLocal(t, restPosition_, back).SetEase(Ease::InQuad));
        s.SetTarget(&t).SetLink(t.gameObject());
        motion_ = s;
    };
    // With facing -1 the lunge goes to x -0.6 and the recoil to +0.25; the hop ignores facing.
    if (name == "Attack") seq({0.6f * facing, 0, 0}, 0.12f, 0.2f);
    else if (name == "Hurt") seq({-0.25f * facing, 0, 0}, 0.06f, 0.15f);
    else if (name == "Jump") seq({0, 0.5f, 0}, 0.15f, 0.15f);
}

}  // namespace engine
