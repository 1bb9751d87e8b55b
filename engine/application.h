#pragma once
#include <functional>
#include <vector>

#include "engine/platform.h"

namespace engine {

// The main loop: one Frame() reads input, advances the clock, switches scenes,
// runs Starts, pointer events, Updates, routines, tweens and LateUpdates, then
// destroys what was destroyed, commits the frame's saves and draws.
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

    // Extra per-frame steps run after the routines (used by engine systems).
    void AddFrameStep(std::function<void()> step) { steps_.push_back(std::move(step)); }

private:
    static inline Application* current_ = nullptr;
    Platform& platform_;
    std::vector<std::function<void()>> steps_;
    bool quit_ = false;
    bool shutDown_ = false;
    unsigned away_ = 0;  // one bit per Away reason
};

}  // namespace engine
