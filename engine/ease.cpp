/*
 * Computes easing curves in closed form from a progress value, with no state kept between calls.
 * The end points are settled before the switch, so rounding in the sine and Back formulas can't
 * shift a tween's end values.
 */
#include "engine/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;
}  // namespace

float EaseValue(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2 * t * t;
            const float u = -2 * t + 2;
            // The second half mirrors the first and meets it at 0.5. At t = 0.75, u is 0.5 and the
            // result is 1 - 0.25 / 2 = 0.875.
            return 1 - u * u / 2;
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = -2 * t + 2;
            return 1 - u * u * u / 2;
        }
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -(std::cos(2 * kHalfPi * t) - 1) / 2;
        case Ease::InBack:
            // Dips below 0 before rising: t = 0.5 gives about 0.338 - 0.425 = -0.088, so callers
            // must cope with results outside 0..1.
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2 * t;
                return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            }
            const float u = 2 * t - 2;
            return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
        }
    }
    // Reached by a value that matches no enumerator, which then eases linearly.
    return t;
}

}  // namespace engine
