#pragma once
#include <vector>

#include "engine/haptics_device.h"

namespace engine {

// The headless haptics device: records each preset with the frame it came in.
class HapticsRecorder : public HapticsDevice {
public:
    struct Event {
        HapticPreset preset;
        long frame;  // Time::frameCount() at the call
    };
    void Play(HapticPreset preset) override;
    const std::vector<Event>& events() const { return events_; }
    int Count(HapticPreset preset) const;
    void Clear() { events_.clear(); }

private:
    std::vector<Event> events_;
};

}  // namespace engine
