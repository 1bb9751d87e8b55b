#pragma once
#include "engine/haptic_preset.h"
#include "engine/haptics_device.h"

namespace engine {

// Where game code asks for haptic feedback. Without a device it does nothing.
class Haptics {
public:
    static void Play(HapticPreset preset);
    // nullptr for none. A device destroyed while set unsets itself.
    static void SetDevice(HapticsDevice* device);
    static HapticsDevice* device() { return device_; }

private:
    static inline HapticsDevice* device_ = nullptr;
};

}  // namespace engine
