#pragma once
#include "engine/math.h"

namespace engine {

// The screen-shake feedback player: shakes the main camera briefly. Each shake
// is also counted, so headless tests can see it.
class ScreenShakePlayer {
public:
    float duration = 0.2f;
    float strength = 0.15f;  // world units at intensity 1

    void Play(float intensity = 1);
    void PlayAt(Vec3 worldPosition, float intensity = 1);
    int playCount() const { return plays_; }

private:
    int plays_ = 0;
};

}  // namespace engine
