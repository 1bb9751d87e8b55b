#pragma once
#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/component.h"

namespace engine {

// Plays clips through the current audio device, routed to a mixer group.
// Disabling or destroying the source silences it.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const AudioClip& clip() const { return clip_; }
    void SetClip(AudioClip clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // Kept within 0..1; what sounds follows at once.
    void SetVolume(float volume);
    AudioMixerGroup outputGroup() const { return group_; }
    void SetOutputGroup(AudioMixerGroup group);

    // Restarts the clip from the beginning (one-shots on top go on).
    void Play();
    // Plays `clip` once at `volume` (0..1, not scaled by the source's volume),
    // overlapping whatever the source plays; repeated calls overlap too.
    void PlayOneShot(const AudioClip& clip, float volume = 1.0f);
    // Silences the clip and the one-shots.
    void Stop();
    // The clip or a one-shot still sounds.
    bool isPlaying() const;

    // Tells the device's voices of this source apart from other sources'.
    std::uint64_t id() const { return id_; }

protected:
    void OnDisable() override;

private:
    AudioClip clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    AudioMixerGroup group_ = AudioMixerGroup::SFX;
    std::uint64_t id_;
};

}  // namespace engine
