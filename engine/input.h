#pragma once
#include <array>
#include <vector>

#include "engine/math.h"

namespace engine {

// Alt is either Alt key.
enum class Key { Escape, Space, Return, Backspace, F11, Left, Right, Up, Down, Alt, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

// Input of this frame. Screen positions are in pixels with the origin at the
// lower-left corner. The backend feeds it; the first touch also drives mouse
// button 0, so touch and mouse share one path.
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition() { return mouse_; }
    // Wheel notches this frame, positive away from the player (scrolls up).
    static float mouseScrollDelta() { return scroll_; }
    static int touchCount() { return static_cast<int>(touches_.size()); }
    static Touch GetTouch(int index);
    static bool GetKeyDown(Key k);
    static bool GetKey(Key k);
    static bool GetKeyUp(Key k);
    // The press of `k` is taken: GetKeyDown is false for the rest of the frame,
    // so one press does one thing.
    static void UseKeyDown(Key k);
    // A mouse button, a key or a finger is down, or went down or up this frame.
    static bool AnyHeld();

    // Backend side.
    static void BeginFrame();  // clears the per-frame edges
    static void SetMousePosition(Vec2 p) { mouse_ = p; }
    static void AddMouseScroll(float notches) { scroll_ += notches; }
    static void SetMouseButton(int button, bool down);
    static void SetKey(Key k, bool down);
    static void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    static void Reset();

private:
    static constexpr int kButtons = 3;
    static inline Vec2 mouse_{};
    static inline float scroll_ = 0;
    static inline std::array<bool, kButtons> held_{}, down_{}, up_{};
    static inline std::array<bool, static_cast<size_t>(Key::Count)> keyHeld_{}, keyDown_{},
        keyUp_{};
    static inline std::vector<Touch> touches_;
};

// The size of the drawing surface in pixels.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    static bool fullScreen() { return fullScreen_; }
    // The backend applies the change on its next frame; nothing changes while
    // the app was told to stay in a window.
    static void SetFullScreen(bool v) { fullScreen_ = v && !windowedOnly_; }
    // For tools and tests on displays without a window manager, where a full
    // screen switch cannot take effect.
    static void KeepWindowed(bool keep) {
        windowedOnly_ = keep;
        if (keep) fullScreen_ = false;
    }

private:
    static inline bool windowedOnly_ = false;
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline bool fullScreen_ = false;
};

}  // namespace engine
