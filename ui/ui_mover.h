#pragma once
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "engine/tween_sequence.h"
#include "engine/ui/ui_image.h"

// One icon that pops up at its home point, holds, then flies to a target while
// shrinking away: shows a gain (health, a smith token) going where it belongs.
class UIMover : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::UiImage> imageToMove;
    float scaleUpDuration = 0.25f;
    float holdDuration = 0.5f;
    float moveDuration = 0.5f;
    engine::Vec3 originalPosition{};
    engine::Vec3 originalScale{0, 0, 0};

    // Shows `sprite` on the icon and flies it to the target's world position.
    // Returns at once.
    void PlayAnimation(const std::string& sprite, engine::Transform* targetTransform);

protected:
    void Awake() override;

private:
    bool ready_ = false;
};
