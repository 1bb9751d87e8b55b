#pragma once
#include "engine/haptic_preset.h"

namespace engine {

// A backend for Haptics: rumble on SDL, a recorder when headless.
class HapticsDevice {
public:
    virtual ~HapticsDevice();
    virtual void Play(HapticPreset preset) = 0;
};

}  // namespace engine
