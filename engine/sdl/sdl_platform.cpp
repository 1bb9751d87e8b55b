#include "engine/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/application.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/render/drawable.h"
#include "engine/sdl/gpu_device.h"
#include "engine/sdl/sdl_audio_device.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_subsystems.h"
#include "engine/time.h"

namespace engine {
namespace {
Key MapKey(SDL_Keycode k, bool* ok) {
    *ok = true;
    switch (k) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_LALT:
        case SDLK_RALT: return Key::Alt;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_F11: return Key::F11;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: *ok = false; return Key::Escape;
    }
}

// The user's languages for a first start, most wanted first.
void TellSystemLanguages() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return;
    std::vector<std::string> codes;
    for (const SDL_Locale* l = locales; l->language; ++l) codes.emplace_back(l->language);
    SDL_free(locales);
    Localization::Instance().SetSystemLanguages(std::move(codes));
}

// OpenGL drawn by Mesa's software rasteriser (no GPU): it costs several times
// what SDL's own software renderer does for the same picture.
bool OnSoftwareOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    std::string_view n(reinterpret_cast<const char*>(name));
    return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos ||
           n.find("Software Rasterizer") != n.npos;
}
}  // namespace

SdlPlatform::SdlPlatform(const std::string& title, int width, int height) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches are mapped by us
    std::unique_lock subsystems(SdlSubsystemLock());
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return;
    }
    subsystems.unlock();
    TellSystemLanguages();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("SDL window could not open: ") + SDL_GetError());
        return;
    }
    // Below this the board's combatants and cards no longer fit beside each other.
    SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
    // With the software renderer, show the window's pixels through the
    // window system (MIT-SHM on X11) rather than through an OpenGL texture:
    // on a machine without a GPU that texture costs Mesa's threads a core.
    // A setting from the environment still wins.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // Unless a renderer was asked for by name.
    const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool choose = !(wanted && *wanted);
    bool software = choose && !HasGpuDevice();
    if (!software) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer_ && choose && OnSoftwareOpenGl(renderer_)) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            software = true;
        }
    }
    if (software) Log::Info("No GPU: drawing with SDL's software renderer");
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    Screen::SetSize(width, height);
    SdlAudioDevice::Hold(true);  // until the first picture is on screen
}

void SdlPlatform::SetIcon(const std::string& pngPath) {
    if (!window_) return;
    TakeIcon();  // one asked for before is not left decoding
    icon_ = std::make_unique<IconDecode>();
    icon_->path = pngPath;
    iconThread_ = SDL_CreateThread(DecodeIcon, "icon", icon_.get());
    if (!iconThread_) DecodeIcon(icon_.get());  // no thread to be had: here, then
}

int SdlPlatform::DecodeIcon(void* job) {
    auto& icon = *static_cast<IconDecode*>(job);
    icon.surface = IMG_Load(icon.path.c_str());
    if (!icon.surface) icon.error = IMG_GetError();
    return 0;
}

void SdlPlatform::TakeIcon() {
    if (!icon_) return;
    if (iconThread_) SDL_WaitThread(iconThread_, nullptr);
    iconThread_ = nullptr;
    const std::unique_ptr<IconDecode> icon = std::move(icon_);
    if (!icon->surface) {
        Log::Warning("The window icon " + icon->path + " could not be read: " + icon->error);
        return;
    }
    SDL_SetWindowIcon(window_, icon->surface);
    SDL_FreeSurface(icon->surface);
    iconSet_ = true;
}

SdlPlatform::~SdlPlatform() {
    if (iconThread_) SDL_WaitThread(iconThread_, nullptr);
    if (icon_) SDL_FreeSurface(icon_->surface);
    if (window_ && SdlAudioDevice::held()) SdlAudioDevice::Hold(false);
    drawer_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    std::lock_guard subsystems(SdlSubsystemLock());
    SDL_Quit();
}

std::string SdlPlatform::PreferencePath(const std::string& org, const std::string& app,
                                        std::string* error) {
    char* p = SDL_GetPrefPath(org.c_str(), app.c_str());
    if (!p) {
        if (error) *error = SDL_GetError();
        return {};
    }
    std::string s(p);
    SDL_free(p);
    return s;
}

bool SdlPlatform::PollEvents() {
    if (!window_) return false;
    // The frame after the first picture: sound may open now, and the icon
    // decoded meanwhile goes on the window.
    if (presents_ > 0 && SdlAudioDevice::held()) SdlAudioDevice::Hold(false);
    if (presents_ > 0) TakeIcon();
    if (Screen::fullScreen() != fullScreen_) {
        fullScreen_ = Screen::fullScreen();
        SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w > 0 && h > 0) Screen::SetSize(w, h);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1;
    float sy = wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1;
    auto toScreen = [&](float x, float y) { return Vec2{x * sx, static_cast<float>(h) - y * sy}; };

    SDL_Event e;
    bool keepGoing = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: keepGoing = false; break;
            case SDL_MOUSEWHEEL:
                Input::AddMouseScroll(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED
                                                             ? -e.wheel.y
                                                             : e.wheel.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::SetMousePosition(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                Input::SetMousePosition(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                Input::SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The first finger down drives the pointer, like mouse button 0.
                long id = static_cast<long>(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN && fingerId_ < 0) fingerId_ = id;
                if (id != fingerId_) break;
                Vec2 p{e.tfinger.x * static_cast<float>(w), (1 - e.tfinger.y) * static_cast<float>(h)};
                Input::SetMousePosition(p);
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                Input::SetTouches({Touch{0, p, phase}});
                if (e.type == SDL_FINGERDOWN) Input::SetMouseButton(0, true);
                if (e.type == SDL_FINGERUP) {
                    Input::SetMouseButton(0, false);
                    fingerId_ = -1;
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool ok = false;
                Key k = MapKey(e.key.keysym.sym, &ok);
                if (ok) Input::SetKey(k, e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        gate_.Invalidate();
                        break;
                    default: break;
                }
                // On the desktop, a window put away is what the background is on
                // a phone: the play clock stops until the player is back.
                if (auto* app = Application::Current()) {
                    using Away = Application::Away;
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_MINIMIZED: app->SetAway(Away::Minimised, true); break;
                        case SDL_WINDOWEVENT_RESTORED:
                        case SDL_WINDOWEVENT_MAXIMIZED:
                            app->SetAway(Away::Minimised, false);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_LOST: app->SetAway(Away::Unfocused, true); break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            app->SetAway(Away::Unfocused, false);
                            break;
                        default: break;
                    }
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
                if (drawer_) drawer_->ForgetTargets();
                gate_.Invalidate();
                break;
            case SDL_RENDER_DEVICE_RESET:
                drawer_.reset();  // every texture is gone; made again on the next draw
                gate_.Invalidate();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (auto* app = Application::Current()) app->SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (auto* app = Application::Current()) app->SetPaused(false);
                break;
            default: break;
        }
    }
    return keepGoing;
}

float SdlPlatform::FrameSeconds() {
    // Sleep to the frame's deadline (vsync may already have waited); a
    // skipped frame costs no present, so without this the loop would spin.
    int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    const std::uint64_t freq = SDL_GetPerformanceFrequency(), step = freq / static_cast<std::uint64_t>(fps);
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (last_ == 0) {  // the first frame: nothing to pace against, so no wait before it
        last_ = now;
        deadline_ = now + step;
        return 1.0f / static_cast<float>(fps);
    }
    if (now > deadline_ + step) deadline_ = now;  // far behind: start afresh
    if (now < deadline_) {
        SDL_Delay(static_cast<Uint32>((deadline_ - now) * 1000 / freq));
        now = SDL_GetPerformanceCounter();
    }
    deadline_ += step;
    float dt = static_cast<float>(static_cast<double>(now - last_) / static_cast<double>(freq));
    last_ = now;
    return dt;
}

void SdlPlatform::WaitForEvent(double seconds) {
    if (!window_ || seconds <= 0) return;
    // A null event leaves whatever woke us in the queue for PollEvents.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000)));
}

void SdlPlatform::Present() {
    if (!renderer_) return;
    if (!drawer_) drawer_ = std::make_unique<SdlRenderer>(renderer_);
    RenderWorld::Instance().BuildFrame(gate_.next());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    atRest_ = !gate_.Changed(w, h);
    if (atRest_) return;
    drawer_->Draw(gate_.current());
    SDL_RenderPresent(renderer_);
    ++presents_;
}

}  // namespace engine
