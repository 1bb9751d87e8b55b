#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform.h"
#include "engine/render/redraw_gate.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Thread;

namespace engine {

class SdlRenderer;

// The desktop backend: an SDL2 window, mouse, touch (first finger as mouse
// button 0), keys, and frame pacing to the target frame rate. A frame is drawn
// and presented only when its picture changed (or the window needs a repaint);
// a frame that presented nothing lets the loop sleep in SDL's event wait.
class SdlPlatform : public Platform {
public:
    // The smallest window the player can drag it to: half a 1080p screen's
    // width, and as high as a 16:9 picture of that width.
    static constexpr int kMinimumWidth = 960, kMinimumHeight = 540;

    SdlPlatform(const std::string& title, int width, int height);
    ~SdlPlatform() override;
    bool ok() const { return window_ != nullptr; }
    // The window's icon (what the task bar and the window switcher show) from
    // a PNG, decoded on another thread and set once the first picture is on
    // screen, so the start never waits for it; a missing or unreadable
    // picture is a warning then, and no icon.
    void SetIcon(const std::string& pngPath);
    bool hasIcon() const { return iconSet_; }

    bool PollEvents() override;
    float FrameSeconds() override;
    void Present() override;
    bool PictureAtRest() const override { return atRest_; }
    void WaitForEvent(double seconds) override;
    // Frames drawn and presented so far.
    long presentCount() const { return presents_; }

    // The per-user folder for the save store (SDL's preference path); empty, with
    // SDL's reason in `error` when given, if there is none.
    static std::string PreferencePath(const std::string& org, const std::string& app,
                                      std::string* error = nullptr);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    RedrawGate gate_;
    std::uint64_t last_ = 0;
    std::uint64_t deadline_ = 0;  // when the next frame is due
    bool fullScreen_ = false;
    long fingerId_ = -1;
    long presents_ = 0;
    bool atRest_ = false;
    // The icon decoded on an SDL thread (SDL frees what it keeps per thread
    // only for its own), with SDL's reason when there is none.
    struct IconDecode {
        std::string path;
        SDL_Surface* surface = nullptr;
        std::string error;
    };
    static int DecodeIcon(void* job);
    std::unique_ptr<IconDecode> icon_;
    SDL_Thread* iconThread_ = nullptr;
    bool iconSet_ = false;
    void TakeIcon();
};

}  // namespace engine
