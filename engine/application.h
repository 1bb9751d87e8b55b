#pragma once
#include <functional>
#include <vector>

#include "engine/platform.h"
#include "engine/time.h"

namespace engine {

// The main loop: one Frame() reads input, advances the clock, switches scenes,
// runs Starts, pointer events, Updates, routines, tweens and LateUpdates, then
// destroys what was destroyed, commits the frame's saves and draws. When the
// picture is at rest and nothing is due (no key or button held, no routine or
// tween to step, no scene loading), the frame first sleeps in the platform's
// wait for an event, at most until the next wait or delay ends.
class Application {
public:
    explicit Application(Platform& platform);
    ~Application();

    static Application* Current() { return current_; }

    void Frame();
    // Runs until quit, or for maxFrames frames when maxFrames >= 0.
    void Run(long maxFrames = -1);
    // Asks the loop to end after this frame.
    static void Quit();
    bool quitRequested() const { return quit_; }
    // Why the player is away from the game. While any one holds, the app is
    // paused: every component hears OnApplicationPause(true) once, and
    // OnApplicationPause(false) once the last one ends.
    enum class Away { Background, Minimised, Unfocused };
    void SetAway(Away reason, bool away);
    // The application went to the background or back.
    void SetPaused(bool paused) { SetAway(Away::Background, paused); }
    bool paused() const { return away_ != 0; }
    // OnApplicationQuit to everyone, then the world is cleared.
    void Shutdown();

    // The longest sleep of a frame at rest: the longest step the clock takes,
    // so game time keeps up with the wall. A component timing something in
    // its Update (which the loop cannot see) is late by at most this.
    static constexpr double kLongestRest = Time::kMaximumDeltaTime;
    // How long the next frame may sleep first (0: not at all).
    double RestSeconds() const;
    long restCount() const { return rests_; }

    // Extra per-frame steps run after the routines (used by engine systems).
    void AddFrameStep(std::function<void()> step) { steps_.push_back(std::move(step)); }

private:
    static inline Application* current_ = nullptr;
    Platform& platform_;
    std::vector<std::function<void()>> steps_;
    bool quit_ = false;
    bool picturesQueued_ = false;
    bool shutDown_ = false;
    unsigned away_ = 0;  // one bit per Away reason
    long rests_ = 0;
};

}  // namespace engine
