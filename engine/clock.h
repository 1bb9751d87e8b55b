#pragma once
#include <functional>

namespace engine {

// Monotonic seconds for measuring spans that run outside the frame clock (play
// time across scenes and background pauses). Never follows the device's
// wall-clock or time zone. Only differences between two readings mean anything.
class Clock {
public:
    static double Now();
    // Replaces the source (tests drive it with simulated time). An empty
    // function restores the steady clock.
    static void SetSource(std::function<double()> source);
    // Back to the steady clock.
    static void Reset();
};

}  // namespace engine
