#pragma once

namespace engine {

// What the main loop needs from a backend (SDL window or headless).
class Platform {
public:
    virtual ~Platform() = default;
    // Moves pending input into Input; false once the user asked to quit.
    virtual bool PollEvents() = 0;
    // Unscaled seconds since the previous frame (paced to the target rate on a
    // real window, a fixed step when headless).
    virtual float FrameSeconds() = 0;
    // Draws the frame.
    virtual void Present() {}
};

}  // namespace engine
