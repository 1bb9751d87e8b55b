/*
 * Plays back scripted input in place of a real window. Queue files events under a frame counted
 * from the next poll, and each PollEvents applies the front frame to Input and removes it.
 * QueueClick and QueueDrag build whole gestures on top of Queue and return the number of frames
 * these span. Present builds the render frame and counts those that changed.
 */
#include "engine/headless/headless_platform.h"

#include "engine/render/drawable.h"

namespace engine {

// Frames in between are filled in empty: on an empty queue, framesAhead 2 makes three frames, with
// the event in the last. Events for the same frame are applied in the order queued.
void HeadlessPlatform::Queue(InputEvent e, size_t framesAhead) {
    while (frames_.size() <= framesAhead) frames_.emplace_back();
    frames_[framesAhead].push_back(e);
}

bool HeadlessPlatform::PollEvents() {
    // With nothing queued, Input isn't touched here, so a button set down by an earlier frame
    // isn't released.
    if (frames_.empty()) return true;
    for (const InputEvent& e : frames_.front()) {
        switch (e.type) {
            case InputEvent::Type::Move:
                Input::SetMousePosition(e.position);
                break;
            case InputEvent::Type::Button:
                // The event carries its own position, so a press or release needs no Move before
                // it.
                Input::SetMousePosition(e.position);
                Input::SetMouseButton(e.button, e.down);
                break;
            case InputEvent::Type::Key:
                Input::SetKey(e.key, e.down);
                break;
            case InputEvent::Type::Touch: {
                // As the SDL backend does: the first finger is the pointer.
                TouchPhase phase = !e.down ? TouchPhase::Ended
                                   : fingerDown_ ? TouchPhase::Moved
                                                 : TouchPhase::Began;
                Input::SetMousePosition(e.position);
                Input::SetTouches({Touch{0, e.position, phase}});
                Input::SetMouseButton(0, e.down);
                // Updated after the phase is chosen, since the old value tells a new touch from a
                // moved one.
                fingerDown_ = e.down;
                break;
            }
            case InputEvent::Type::Wheel:
                Input::SetMousePosition(e.position);
                Input::AddMouseScroll(e.notches);
                break;
        }
    }
    // Removed only after the loop, which reads the front frame in place.
    frames_.pop_front();
    return true;
}

void HeadlessPlatform::Present() {
    if (!presenting_) return;
    RenderWorld::Instance().BuildFrame(gate_.next());
    if (gate_.Changed(Screen::width(), Screen::height())) ++presents_;
}

void HeadlessPlatform::Resize(int width, int height) {
    Screen::SetSize(width, height);
}

// Move, press and release get a frame each, so hover is updated before the press and the button is
// seen down for a frame. Other events already queued for these frames are kept and come first.
int HeadlessPlatform::QueueClick(Vec2 p) {
    Queue({InputEvent::Type::Move, p}, 0);
    Queue({InputEvent::Type::Button, p, 0, true}, 1);
    Queue({InputEvent::Type::Button, p, 0, false}, 2);
    return 3;
}

int HeadlessPlatform::QueueDrag(Vec2 from, Vec2 to, int steps) {
    // Keeps the division below from dividing by zero and guarantees a move that reaches the end
    // point.
    if (steps < 1) steps = 1;
    Queue({InputEvent::Type::Move, from}, 0);
    Queue({InputEvent::Type::Button, from, 0, true}, 1);
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps from x = 0 to 100, the moves reach 25, 50, 75 and 100 in frames 2 to 5, the
        // release falls in frame 6, and 7 is returned.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Queue({InputEvent::Type::Move, from + (to - from) * t}, static_cast<size_t>(1 + i));
    }
    Queue({InputEvent::Type::Button, to, 0, false}, static_cast<size_t>(steps + 2));
    return steps + 3;
}

}  // namespace engine
