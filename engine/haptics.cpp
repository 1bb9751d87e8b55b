/*
 * Forwards presets to the one registered device, which unregisters itself on destruction so
 * device_ isn't left dangling.
 */
#include "engine/haptics.h"

namespace engine {

HapticsDevice::~HapticsDevice() {
    if (Haptics::device() == this) Haptics::SetDevice(nullptr);
}

void Haptics::Play(HapticPreset preset) {
    if (device_) device_->Play(preset);
}

void Haptics::SetDevice(HapticsDevice* device) {
    device_ = device;
}

}  // namespace engine
