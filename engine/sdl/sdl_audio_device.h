#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer_group.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer: one mixer channel per sounding voice, chunks cached
// by clip name, the channel volume set to group gain x voice volume. When no
// sound device opens, ok() is false (and a warning is logged); the caller then
// uses another device.
class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    bool ok() const { return open_; }

    void Play(const AudioSource& source) override;
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) override;
    void Stop(const AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
    void SourceChanged(const AudioSource& source) override;
    void ApplyMixer() override;
    void Release(const AudioSource& source) override;

private:
    // Who started what is on a channel; valid while the channel plays.
    struct Channel {
        std::uint64_t source = 0;
        bool own = false;  // the source's clip, as opposed to a one-shot
        float volume = 0;
        AudioMixerGroup group = AudioMixerGroup::SFX;
    };
    Mix_Chunk* Chunk(const AudioClip& clip);
    int FreeChannel();
    void Start(const AudioSource& source, const AudioClip& clip, float volume, bool loop, bool own);
    void ApplyVolume(int channel);
    bool Sounding(int channel) const;

    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr: could not load
    std::vector<Channel> channels_;
};

}  // namespace engine
