/*
 * TriggerAnimation records the start, the target's position and the scale, then starts a routine
 * that advances once per frame. The routine works on its own copies, so a target that moves later
 * does not bend the flight.
 */
#include "ui/rotate_move_scale.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"

engine::Vec3 RotateMoveScale::CurvePoint(engine::Vec3 start, engine::Vec3 end, float lift,
                                         float t) {
    const engine::Vec3 c1 = start + engine::Vec3{0, lift, 0};
    const engine::Vec3 c2 = end + engine::Vec3{0, lift, 0};
    const float u = 1 - t;
    // A cubic Bezier curve: at t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so a lift of 1
    // raises the middle by 0.75.
    return start * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + end * (t * t * t);
}

void RotateMoveScale::TriggerAnimation() {
    auto& t = transform();
    startPos = t.position();
    startScale = t.localScale();
    if (target) {
        targetPos = target->transform().position();
    } else {
        engine::Log::Warning("No target assigned for RotateMoveScale!");
        // Start and end are then the same: the object rises and comes back while it spins.
        targetPos = startPos;
    }
    StartRoutine(MoveRotateScale(startPos, targetPos, startScale));
}

engine::Routine RotateMoveScale::MoveRotateScale(engine::Vec3 from, engine::Vec3 to,
                                                 engine::Vec3 fromScale) {
    auto& t = transform();
    float elapsed = 0;
    while (elapsed < duration) {
        const float dt = engine::Time::deltaTime();
        elapsed += dt;
        const float k = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        t.SetPosition(CurvePoint(from, to, arcHeight, k));
        // The spin adds up by frame time and is not set at the end: 180 degrees a second over 1.5
        // seconds turns it by about 270.
        t.SetLocalRotation(t.localRotation() + rotationSpeed * dt);
        if (shrinkDuringMove) t.SetLocalScale(fromScale + (finalScale - fromScale) * k);
        co_await engine::NextFrame();
    }
    // With a duration of zero or less the loop never runs, and these lines alone put the object at
    // its end.
    t.SetPosition(to);
    if (shrinkDuringMove) t.SetLocalScale(finalScale);
}
