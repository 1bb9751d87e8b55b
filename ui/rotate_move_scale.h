#pragma once
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

// Flies its object along a raised curve to a target, spinning and shrinking on
// the way: a bought or picked item going where it belongs.
class RotateMoveScale : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::GameObject> target;
    float duration = 1.5f;
    float rotationSpeed = 180;  // degrees per second about the object's own z axis
    float arcHeight = 1;        // world units the inner control points are lifted
    bool shrinkDuringMove = true;
    engine::Vec3 finalScale{0, 0, 0};
    engine::Vec3 startPos{}, targetPos{};
    engine::Vec3 startScale{};

    // Starts a flight; one already under way goes on beside it. Returns at once.
    void TriggerAnimation();

    // The point of the curve at t (0..1) between start and end, both inner
    // control points `lift` above their ends.
    static engine::Vec3 CurvePoint(engine::Vec3 start, engine::Vec3 end, float lift, float t);

private:
    engine::Routine MoveRotateScale(engine::Vec3 from, engine::Vec3 to, engine::Vec3 fromScale);
};
