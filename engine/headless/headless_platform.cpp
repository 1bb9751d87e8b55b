#include "engine/headless/headless_platform.h"

namespace engine {

void HeadlessPlatform::Queue(InputEvent e, size_t framesAhead) {
    while (frames_.size() <= framesAhead) frames_.emplace_back();
    frames_[framesAhead].push_back(e);
}

bool HeadlessPlatform::PollEvents() {
    if (frames_.empty()) return true;
    for (const InputEvent& e : frames_.front()) {
        switch (e.type) {
            case InputEvent::Type::Move: Input::SetMousePosition(e.position); break;
            case InputEvent::Type::Button:
                Input::SetMousePosition(e.position);
                Input::SetMouseButton(e.button, e.down);
                break;
            case InputEvent::Type::Key: Input::SetKey(e.key, e.down); break;
        }
    }
    frames_.pop_front();
    return true;
}

}  // namespace engine
