#pragma once
#include <optional>
#include <string_view>

#include "engine/audio/audio_mixer_group.h"

namespace engine {

// The game's one mixer: the groups "Music" and "SFX", each with an exposed
// volume in decibels ("MusicVolume" and "SoundVolume"). 0 dB is full volume,
// -80 dB silence; values are kept within -80..20.
class AudioMixer {
public:
    static constexpr std::string_view kMusicVolume = "MusicVolume";
    static constexpr std::string_view kSoundVolume = "SoundVolume";
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    static AudioMixer& Instance();

    // False (and nothing changes) for a name the mixer does not expose.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    // Linear gain of a group: 10^(dB/20), exactly 0 at -80 dB.
    float Gain(AudioMixerGroup group) const;

    static std::string_view GroupName(AudioMixerGroup group);
    static std::optional<AudioMixerGroup> FindGroup(std::string_view name);

    // Both parameters back to 0 dB.
    void Reset();

private:
    AudioMixer() = default;
    float* Parameter(std::string_view name);
    float musicDb_ = 0;
    float soundDb_ = 0;
};

}  // namespace engine
