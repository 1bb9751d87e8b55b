#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/audio_mixer_group.h"

namespace engine {

// One call that reached the recording audio device.
struct AudioEvent {
    enum class Kind { Play, PlayOneShot, Stop };
    Kind kind = Kind::Play;
    std::uint64_t source = 0;  // AudioSource::id()
    std::string clip;          // for Stop, the source's clip
    AudioMixerGroup group = AudioMixerGroup::SFX;
    float volume = 1;  // the source's volume; for a one-shot, the one-shot's
    bool loop = false;
    long frame = 0;  // Time::frameCount() at the call
};

}  // namespace engine
