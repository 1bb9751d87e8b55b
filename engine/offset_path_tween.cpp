// Punch and shake: a Vec3 value travels through offsets around its start value and ends back on
// it exactly.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/tween_core.h"

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180;

// Offsets are built when the tween starts, from the value read then.
using OffsetBuilder = std::function<std::vector<Vec3>()>;

// Begin fixes the start value and the path. Each Seek then computes the value from these and its
// own arguments, never from the value set last, so steps of uneven size or jumps in time add up no
// error.
class OffsetPathTween final : public TweenCore {
  public:
    OffsetPathTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter, double duration,
                    OffsetBuilder build)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          duration_(duration),
          build_(std::move(build)) {}

    double LoopDuration() override { return duration_; }

    // Drops the callbacks together with whatever they captured. Seek tests setter_ and does
    // nothing once this has run.
    void Release() override {
        TweenCore::Release();
        getter_ = nullptr;
        setter_ = nullptr;
        build_ = nullptr;
    }

  protected:
    void Begin() override {
        start_ = getter_();
        // The builder runs here and not at construction, so a shake draws its random path now, and
        // a further Begin would draw another.
        offsets_ = build_();
    }

    void Seek(long long pass, double local, bool) override {
        if (!setter_) return;
        // A zero duration counts as complete, which also avoids the division by zero.
        double x = duration_ > 0 ? local / duration_ : 1;
        // A backward pass walks the same path from its far end: a quarter of the way in, x is
        // 0.75.
        if (!PassForward(pass)) x = 1 - x;
        // Overshooting eases would run off the path, so progress stays within it.
        const float e = Clamp01(EaseValue(ease, static_cast<float>(x)));
        setter_(start_ + OffsetAt(e));
    }

  private:
    // Equal time per segment, from zero through each offset; the last offset is zero.
    Vec3 OffsetAt(float e) const {
        // With 4 offsets and e = 0.375, f is 1.5, so i = 1 and frac = 0.5: halfway from the first
        // offset to the second. At e = 1 the result is a plain zero, with no rounding left over.
        const size_t n = offsets_.size();
        if (n == 0 || e >= 1) return {};
        const float f = e * static_cast<float>(n);
        const size_t i = std::min(static_cast<size_t>(f), n - 1);
        const float frac = f - static_cast<float>(i);
        const Vec3 from = i == 0 ? Vec3{} : offsets_[i - 1];
        return from * (1 - frac) + offsets_[i] * frac;
    }

    std::function<Vec3()> getter_;
    std::function<void(Vec3)> setter_;
    double duration_;
    OffsetBuilder build_;
    Vec3 start_;
    std::vector<Vec3> offsets_;
};

// `vibrato` is segments per second, rounded down: 10 over 0.5 s gives 5. Two is the least that
// moves at all, since the last segment's offset is zero.
int SegmentCount(int vibrato, double duration) {
    return std::max(2, static_cast<int>(vibrato * duration));
}

// The swings alternate between `punch` and its opposite while fading. Four segments at elasticity
// 0.5 give the factors 1, -0.375, 0.5 and 0. The loop stops one short, and the untouched last
// offset is the zero that leads back to the start.
std::vector<Vec3> PunchOffsets(Vec3 punch, int segments, float elasticity) {
    std::vector<Vec3> offsets(segments);
    for (int i = 0; i < segments - 1; ++i) {
        const float fade = 1 - static_cast<float>(i) / static_cast<float>(segments);
        offsets[i] = punch * (i % 2 == 0 ? fade : -fade * elasticity);
    }
    return offsets;
}

// With `randomness` 0 each turn is exactly 180 degrees, so x and y swing along one line through
// the start. Only z is drawn without regard to the heading. The last offset stays zero, as in
// PunchOffsets.
std::vector<Vec3> ShakeOffsets(Vec3 strength, int segments, float randomness, bool fadeOut) {
    std::vector<Vec3> offsets(segments);
    float angle = LooksRandom::Range(0.0f, 360.0f);
    for (int i = 0; i < segments - 1; ++i) {
        // Each shake heads roughly back the way the last one came.
        if (i > 0) angle += 180 + LooksRandom::Range(-randomness, randomness);
        const float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(segments) : 1;
        const float a = angle * kDegToRad;
        offsets[i] = Vec3(std::cos(a) * strength.x, std::sin(a) * strength.y,
                          LooksRandom::Range(-1.0f, 1.0f) * strength.z) *
                     fade;
    }
    return offsets;
}

}  // namespace

Tween Tweens::Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 punch,
                    float duration, int vibrato, float elasticity) {
    if (!getter || !setter) {
        Log::Warning("Tween needs a getter and a setter");
        return {};
    }
    const double d = ValidTweenDuration(duration);
    const int segments = SegmentCount(std::max(vibrato, 1), d);
    elasticity = Clamp01(elasticity);
    // The builder holds copies of the adjusted arguments, because it runs only when the tween
    // begins, after this call has returned.
    auto core = std::make_shared<OffsetPathTween>(std::move(getter), std::move(setter), d, [=] {
        return PunchOffsets(punch, segments, elasticity);
    });
    RegisterTween(core);
    return Tween(core);
}

Tween Tweens::Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter, float duration,
                    Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    if (!getter || !setter) {
        Log::Warning("Tween needs a getter and a setter");
        return {};
    }
    const double d = ValidTweenDuration(duration);
    const int segments = SegmentCount(std::max(vibrato, 1), d);
    // A spread of 180 to either side already reaches every direction.
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    auto core = std::make_shared<OffsetPathTween>(std::move(getter), std::move(setter), d, [=] {
        return ShakeOffsets(strength, segments, randomness, fadeOut);
    });
    RegisterTween(core);
    return Tween(core);
}

}  // namespace engine
