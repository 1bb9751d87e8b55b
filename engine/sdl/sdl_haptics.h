#pragma once
#include "engine/haptics_device.h"

struct _SDL_GameController;
struct _SDL_Haptic;

namespace engine {

// Rumble on the first game controller that can, else on the first haptic
// device with rumble; with neither, presets do nothing. Nothing is opened
// before the first pulse. Looks for a device
// again while it has none, so one plugged in later is used.
class SdlHaptics : public HapticsDevice {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Play(HapticPreset preset) override;

private:
    // True once the subsystems run; tried once.
    bool Initialise();
    void Open();
    void Close();
    bool tried_ = false;
    bool initialised_ = false;
    _SDL_GameController* controller_ = nullptr;
    _SDL_Haptic* haptic_ = nullptr;
};

}  // namespace engine
