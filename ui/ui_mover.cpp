/*
 * Plays a pop, hold and fly animation on one reusable icon. Awake records its home position and
 * shrinks it to nothing; PlayAnimation does nothing until that has happened, then starts each run
 * from that state.
 */
#include "ui/ui_mover.h"

#include "engine/ease.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform_tweens.h"
#include "engine/tween.h"

void UIMover::Awake() {
    if (!imageToMove) {
        engine::Log::Error("ImageToMove not assigned!");
        return;
    }
    auto& t = imageToMove->transform();
    originalPosition = t.localPosition();
    originalScale = {0, 0, 0};
    t.SetLocalScale(originalScale);  // invisible at rest
    ready_ = true;
}

void UIMover::PlayAnimation(const std::string& sprite, engine::Transform* targetTransform) {
    if (!ready_ || !imageToMove || !targetTransform || sprite.empty()) return;
    auto& t = imageToMove->transform();
    imageToMove->SetSprite(sprite);
    t.SetLocalPosition(originalPosition);
    t.SetLocalScale({0, 0, 0});
    // Read once, so the icon flies to where the target is now, even if it moves later.
    const engine::Vec3 target = targetTransform->position();
    engine::Transform* icon = &t;
    const engine::Vec3 home = originalPosition;
    auto sequence = engine::Tweens::NewSequence();
    // Join runs the shrinking alongside the move; with the default durations the whole run takes
    // 0.25 + 0.5 + 0.5 = 1.25 seconds.
    sequence.Append(engine::TransformTweens::Scale(t, 1.0f, scaleUpDuration))
        .AppendInterval(holdDuration)
        .Append(
            engine::TransformTweens::Move(t, target, moveDuration).SetEase(engine::Ease::InOutQuad))
        .Join(engine::TransformTweens::Scale(t, 0.0f, moveDuration))
        .OnComplete([icon, home] {
            icon->SetLocalScale({0, 0, 0});
            icon->SetLocalPosition(home);
        });
    sequence.SetLink(imageToMove->gameObject());
}
