#pragma once

namespace engine {

// Penner eases; the Back family overshoots by 1.70158.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
};

// Maps progress t (0..1) through `ease`. Exactly 0 at t <= 0 and exactly 1 at t >= 1, so
// tweens land on their end values.
float EaseValue(Ease ease, float t);

}  // namespace engine
