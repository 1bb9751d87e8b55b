#pragma once
#include <deque>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"
#include "engine/platform.h"
#include "engine/render/redraw_gate.h"

namespace engine {

// One input change to apply at the start of a frame.
struct InputEvent {
    // Touch: the first finger down (down=true), moved (Move of a finger is a
    // Touch with down=true again) or lifted; it drives button 0 as well.
    enum class Type { Move, Button, Key, Wheel, Touch };
    Type type = Type::Move;
    Vec2 position;
    int button = 0;
    bool down = false;
    Key key = Key::Escape;
    float notches = 0;  // Wheel
};

// No window, no audio device: a fixed time step and input fed by a script of
// frames (each frame's events are applied when that frame polls). With
// presenting on, each frame's draw list goes through the same render-on-demand
// decision as a window, and the frames that would be presented are counted.
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(float frameSeconds = 1.0f / 60.0f) : step_(frameSeconds) {}

    bool PollEvents() override;
    float FrameSeconds() override { return step_; }
    void SetFrameSeconds(float s) { step_ = s; }

    // Appends events to the frame `framesAhead` polls from now (0 = next poll).
    void Queue(InputEvent e, size_t framesAhead = 0);
    // Scripted pointer gestures from the next poll on; each returns the frames
    // to run until it is over. A drag moves in `steps` even steps, pressed.
    int QueueClick(Vec2 p);
    int QueueDrag(Vec2 from, Vec2 to, int steps);
    size_t PendingFrames() const { return frames_.size(); }

    void Present() override;
    void SetPresenting(bool on) { presenting_ = on; }
    long presentCount() const { return presents_; }
    const DrawList& presented() const { return gate_.current(); }
    // The window changed size, or was uncovered and needs a repaint.
    void Resize(int width, int height);
    void Expose() { gate_.Invalidate(); }

private:
    bool fingerDown_ = false;
    float step_;
    std::deque<std::vector<InputEvent>> frames_;
    RedrawGate gate_;
    bool presenting_ = false;
    long presents_ = 0;
};

}  // namespace engine
