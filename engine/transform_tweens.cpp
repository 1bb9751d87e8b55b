/*
 * Builds tweens from a getter and setter pair over one transform property, then ties each to the
 * transform through Bind.
 */
#include "engine/transform_tweens.h"

#include "engine/game_object.h"
#include "engine/transform.h"

namespace engine::TransformTweens {
namespace {
// The lambdas hold the transform by reference, so the link matters: Advance kills a tween whose
// linked object has died before its setter runs again.
Tween Bind(Transform& t, Tween tw) { return tw.SetTarget(&t).SetLink(t.gameObject()); }
}  // namespace

Tween Move(Transform& t, Vec3 end, float d) {
    // The setter converts the world point through the current parent on each step, so the path
    // stays in world space even while the parent moves.
    return Bind(t, Tweens::To([&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); }, end, d));
}
Tween MoveLocal(Transform& t, Vec3 end, float d) {
    return Bind(t, Tweens::To([&t] { return t.localPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); }, end, d));
}
Tween Scale(Transform& t, Vec3 end, float d) {
    return Bind(t, Tweens::To([&t] { return t.localScale(); }, [&t](Vec3 v) { t.SetLocalScale(v); }, end, d));
}
Tween Scale(Transform& t, float end, float d) { return Scale(t, Vec3{end, end, end}, d); }
Tween Rotate(Transform& t, float end, float d) {
    // Degrees are blended as plain numbers with no shortest way round: 350 to 10 turns back
    // through 340 degrees.
    return Bind(t, Tweens::To([&t] { return t.localRotation(); }, [&t](float v) { t.SetLocalRotation(v); }, end, d));
}
Tween PunchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
    return Bind(t, Tweens::Punch([&t] { return t.localScale(); }, [&t](Vec3 v) { t.SetLocalScale(v); }, punch, d,
                                 vibrato, elasticity));
}
Tween PunchPosition(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
    return Bind(t, Tweens::Punch([&t] { return t.localPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); }, punch,
                                 d, vibrato, elasticity));
}
Tween ShakePosition(Transform& t, float d, Vec3 strength, int vibrato, float randomness) {
    return Bind(t, Tweens::Shake([&t] { return t.localPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); }, d,
                                 strength, vibrato, randomness));
}

}  // namespace engine::TransformTweens
