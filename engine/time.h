#pragma once

namespace engine {

// Frame clock. The main loop advances it once per frame with the real (or
// simulated) elapsed time; game code only reads it.
class Time {
public:
    static float deltaTime() { return delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static long frameCount() { return frameCount_; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Longest step one frame may take, so a stall doesn't teleport animations.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Main loop only.
    static void BeginFrame(float unscaledSeconds);
    static void Reset();

private:
    static inline float delta_ = 0;
    static inline float unscaledDelta_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float timeScale_ = 1;
    static inline long frameCount_ = 0;
    static inline int targetFrameRate_ = 60;
};

}  // namespace engine
