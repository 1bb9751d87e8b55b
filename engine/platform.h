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
    // True when the last Present showed nothing new: the picture is at rest.
    // The headless backend never rests, so tests keep their fixed step.
    virtual bool PictureAtRest() const { return false; }
    // Sleeps until an input or window event comes (left queued for PollEvents)
    // or `seconds` pass.
    virtual void WaitForEvent(double seconds) { (void)seconds; }
};

}  // namespace engine
