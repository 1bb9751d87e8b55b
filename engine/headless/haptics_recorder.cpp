/*
 * Appends each preset with the current frame number to a list that Count scans, so repeats count
 * separately until Clear empties it.
 */
#include "engine/headless/haptics_recorder.h"

#include <algorithm>

#include "engine/time.h"

namespace engine {

void HapticsRecorder::Play(HapticPreset preset) {
    events_.push_back({preset, Time::frameCount()});
}

int HapticsRecorder::Count(HapticPreset preset) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                          [preset](const Event& e) { return e.preset == preset; }));
}

}  // namespace engine
