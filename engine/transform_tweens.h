#pragma once
#include "engine/math.h"
#include "engine/tween.h"

namespace engine {

class Transform;

// Tweens of a transform. Each has the transform as its target (for
// Tweens::KillTarget) and dies with the transform's object.
namespace TransformTweens {
Tween Move(Transform& t, Vec3 worldEnd, float duration);
Tween MoveLocal(Transform& t, Vec3 localEnd, float duration);
Tween Scale(Transform& t, Vec3 end, float duration);
Tween Scale(Transform& t, float end, float duration);
Tween Rotate(Transform& t, float endDegrees, float duration);
Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90);
}  // namespace TransformTweens

}  // namespace engine
