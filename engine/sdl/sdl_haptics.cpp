/*
 * Plays short rumble pulses, starting SDL's controller and haptic subsystems at the first one.
 * Play runs Initialise, drops a controller that has gone, calls Open when it holds no device, then
 * sends the preset's strength and length to whichever device was found. Open fills at most one of
 * controller_ and haptic_.
 */
#include "engine/sdl/sdl_haptics.h"

#include <SDL.h>

#include "engine/log.h"
#include "engine/sdl/sdl_subsystems.h"

namespace engine {
namespace {

struct Pulse {
    float strength;  // 0..1
    Uint32 ms;
};

// Short and light for touches, longer and stronger for outcomes.
Pulse PulseFor(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::LightImpact:
            return {0.35f, 30};
        case HapticPreset::Selection:
            return {0.2f, 15};
        case HapticPreset::Success:
            return {0.6f, 120};
        case HapticPreset::Failure:
            return {0.9f, 250};
    }
    // A value outside the enum gives a pulse of no strength and no length.
    return {0, 0};
}

}  // namespace

// The controller and haptic subsystems start at the first pulse: scanning the
// devices costs the game's start a few milliseconds for what may never be used.
SdlHaptics::SdlHaptics() = default;

bool SdlHaptics::Initialise() {
    if (tried_) return initialised_;
    // Set before the attempt, so a failed start is not repeated or logged at every pulse.
    tried_ = true;
    std::lock_guard held(SdlSubsystemLock());
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
        Log::Warning(std::string("No haptics: ") + SDL_GetError());
        return false;
    }
    initialised_ = true;
    return true;
}

SdlHaptics::~SdlHaptics() {
    // The devices must close while their subsystems still run.
    Close();
    if (!initialised_) return;
    std::lock_guard held(SdlSubsystemLock());
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

void SdlHaptics::Open() {
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c))
            controller_ = c;
        else if (c)
            SDL_GameControllerClose(c);
    }
    if (controller_) return;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        // SDL_HapticRumblePlay needs a successful SDL_HapticRumbleInit first, so a device that
        // fails it is closed and the next one tried.
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
            haptic_ = h;
        else if (h)
            SDL_HapticClose(h);
    }
}

void SdlHaptics::Close() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (haptic_) SDL_HapticClose(haptic_);
    // Open searches only while both pointers are null, so clearing them is what allows a new
    // search.
    controller_ = nullptr;
    haptic_ = nullptr;
}

void SdlHaptics::Play(HapticPreset preset) {
    if (!Initialise()) return;
    // A controller unplugged since: drop it and look again.
    if (controller_ && !SDL_GameControllerGetAttached(controller_)) Close();
    if (!controller_ && !haptic_) Open();
    Pulse p = PulseFor(preset);
    if (controller_) {
        // Maps 0..1 onto the motors' 16-bit range: 0.35 becomes 22937, sent to both motors alike.
        auto level = static_cast<Uint16>(p.strength * 0xFFFF);
        SDL_GameControllerRumble(controller_, level, level, p.ms);
    } else if (haptic_) {
        SDL_HapticRumblePlay(haptic_, p.strength, p.ms);
    }
}

}  // namespace engine
