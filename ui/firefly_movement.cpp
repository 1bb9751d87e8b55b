/*
 * Runs a chain of moves: each picks a point, a duration and one of two easings at random, tweens
 * the object there and, once it arrives, schedules the next after a pause of 0.2 to 0.8 seconds.
 * Move and pause are both linked to the game object. Without a main camera at the start the chain
 * never begins.
 */
#include "ui/firefly_movement.h"

#include "engine/ease.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/transform_tweens.h"
#include "engine/tween.h"

void FireflyMovement::Start() {
    mainCamera = engine::Camera::main();
    MoveToRandomPoint();
}

void FireflyMovement::MoveToRandomPoint() {
    // A lost camera ends the chain here, as only a finished move schedules another.
    if (!mainCamera) return;
    // The visible area is measured at each move, so a moved camera moves it.
    const engine::Vec3 low = mainCamera->ViewportToWorldPoint({0, 0});
    const engine::Vec3 high = mainCamera->ViewportToWorldPoint({1, 1});
    // Decoration draws from the looks' stream, never the rules'.
    const float x = engine::LooksRandom::Range(low.x + screenPadding, high.x - screenPadding);
    // With the default padding of 1, a view from -5 to 5 in y gives targets from -4 to 4.
    const float y = engine::LooksRandom::Range(low.y + screenPadding, high.y - screenPadding);
    const float seconds = engine::LooksRandom::Range(minMoveDuration, maxMoveDuration);
    const engine::Ease ease =
        engine::LooksRandom::Range(0, 2) == 0 ? engine::Ease::InOutSine : engine::Ease::InOutQuad;
    engine::TransformTweens::Move(transform(), {x, y, 0}, seconds)
        .SetEase(ease)
        .SetLink(gameObject())
        .OnComplete([this] {
            engine::Tweens::DelayedCall(
                engine::LooksRandom::Range(0.2f, 0.8f), [this] { MoveToRandomPoint(); },
                /*ignoreTimeScale=*/true)
                .SetLink(gameObject());
        });
}
