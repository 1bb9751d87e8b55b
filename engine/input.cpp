/*
 * Holds the program's shared input state as levels, which last until changed, and edges, which
 * last one frame. BeginFrame must run before the frame's new input is fed in, since it wipes the
 * edges that the setters record. The getters only read; UseKeyDown is the one that takes an edge
 * away early.
 */
#include "engine/input.h"

#include <algorithm>

namespace engine {
namespace {
bool Valid(int b) { return b >= 0 && b < 3; }
}  // namespace

bool Input::GetMouseButtonDown(int b) { return Valid(b) && down_[b]; }
bool Input::GetMouseButton(int b) { return Valid(b) && held_[b]; }
bool Input::GetMouseButtonUp(int b) { return Valid(b) && up_[b]; }

// A bad index yields a default Touch, which reads as finger 0 in phase Began, so check
// touchCount() first.
Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) return {};
    return touches_[static_cast<size_t>(index)];
}

bool Input::GetKeyDown(Key k) { return keyDown_[static_cast<size_t>(k)]; }
bool Input::GetKey(Key k) { return keyHeld_[static_cast<size_t>(k)]; }
bool Input::GetKeyUp(Key k) { return keyUp_[static_cast<size_t>(k)]; }
void Input::UseKeyDown(Key k) { keyDown_[static_cast<size_t>(k)] = false; }

bool Input::AnyHeld() {
    auto any = [](const auto& flags) {
        return std::find(flags.begin(), flags.end(), true) != flags.end();
    };
    // This frame's presses and releases count too: their effects may show a frame later.
    return any(held_) || any(down_) || any(up_) || any(keyHeld_) || any(keyDown_) ||
           any(keyUp_) || !touches_.empty() || scroll_ != 0;
}

void Input::BeginFrame() {
    scroll_ = 0;
    down_.fill(false);
    up_.fill(false);
    keyDown_.fill(false);
    keyUp_.fill(false);
    // Ended touches are gone the frame after.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Touches left in the list count as still until SetTouches replaces it.
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;
}

// Repeating the current state records no edge. A press and release within one frame leave held_
// false but both down_ and up_ true, so a quick click is not lost.
void Input::SetMouseButton(int b, bool down) {
    if (!Valid(b) || held_[b] == down) return;
    held_[b] = down;
    (down ? down_ : up_)[b] = true;
}

void Input::SetKey(Key k, bool down) {
    auto i = static_cast<size_t>(k);
    if (keyHeld_[i] == down) return;
    keyHeld_[i] = down;
    (down ? keyDown_ : keyUp_)[i] = true;
}

void Input::Reset() {
    mouse_ = {};
    held_.fill(false);
    down_.fill(false);
    up_.fill(false);
    keyHeld_.fill(false);
    keyDown_.fill(false);
    keyUp_.fill(false);
    touches_.clear();
}

}  // namespace engine
