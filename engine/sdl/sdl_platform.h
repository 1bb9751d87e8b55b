#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform.h"
#include "engine/render/draw_list.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlRenderer;

// The desktop backend: an SDL2 window, mouse, touch (first finger as mouse
// button 0), keys, and frame pacing to the target frame rate.
class SdlPlatform : public Platform {
public:
    SdlPlatform(const std::string& title, int width, int height);
    ~SdlPlatform() override;
    bool ok() const { return window_ != nullptr; }

    bool PollEvents() override;
    float FrameSeconds() override;
    void Present() override;
    // Frames drawn and presented so far.
    long presentCount() const { return presents_; }

    // The per-user folder for the save store (SDL's preference path).
    static std::string PreferencePath(const std::string& org, const std::string& app);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;
    DrawList frame_;  // kept between frames for its capacity
    std::uint64_t last_ = 0;
    bool fullScreen_ = false;
    long fingerId_ = -1;
    long presents_ = 0;
};

}  // namespace engine
