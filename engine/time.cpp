/*
 * Advances the frame clock by a step held to 0..1/3 s, where only time_ and delta_ follow the
 * scale: a 2 s stall at scale 0.5 adds 1/6 s to time_.
 */
#include "engine/time.h"

namespace engine {

void Time::BeginFrame(float unscaledSeconds) {
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    if (unscaledSeconds > kMaximumDeltaTime) unscaledSeconds = kMaximumDeltaTime;
    unscaledDelta_ = unscaledSeconds;
    delta_ = unscaledSeconds * timeScale_;
    unscaledTime_ += unscaledSeconds;
    time_ += delta_;
    ++frameCount_;
}

void Time::Reset() {
    delta_ = unscaledDelta_ = 0;
    time_ = unscaledTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
    targetFrameRate_ = 60;
}

}  // namespace engine
