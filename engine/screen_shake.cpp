#include "engine/screen_shake.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/transform_tweens.h"

namespace engine {

void ScreenShakePlayer::Play(float intensity) {
    ++plays_;
    Camera* cam = Camera::main();
    if (!cam) return;
    Transform& t = cam->transform();
    // Finish a running shake first so the camera always returns to rest.
    Tweens::KillTarget(&t, /*complete=*/true);
    float s = strength * intensity;
    TransformTweens::ShakePosition(t, duration, {s, s, 0}, 20, 90);
}

void ScreenShakePlayer::PlayAt(Vec3, float intensity) { Play(intensity); }

}  // namespace engine
