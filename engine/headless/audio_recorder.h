#pragma once
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/headless/audio_event.h"

namespace engine {

// The headless audio device: no sound, but every Play, PlayOneShot and Stop is
// recorded, and a voice counts as sounding for its clip's length on the
// unscaled clock (a looping one until stopped), so tests can ask isPlaying.
class AudioRecorder : public AudioDevice {
public:
    // Without keepEvents only the voices are simulated (a long headless run
    // must not grow a list nobody reads).
    explicit AudioRecorder(bool keepEvents = true) : keepEvents_(keepEvents) {}

    void Play(const AudioSource& source) override;
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) override;
    void Stop(const AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
    void SourceChanged(const AudioSource&) override {}
    void ApplyMixer() override {}
    void Release(const AudioSource& source) override;

    const std::vector<AudioEvent>& events() const { return events_; }
    int Count(AudioEvent::Kind kind, std::string_view clip) const;
    // Forgets the events; voices keep sounding.
    void ClearEvents() { events_.clear(); }
    // The source's voices that still sound (its own clip and one-shots).
    int SoundingVoices(const AudioSource& source) const;
    int SoundingVoices(std::uint64_t sourceId) const;
    // Seconds into the source's own clip (wrapped when looping); -1 when silent.
    float ClipTime(const AudioSource& source) const;

private:
    struct Voice {
        double start;
        float length;
        bool loop;
        bool own;  // the source's clip, as opposed to a one-shot
    };
    static bool Sounding(const Voice& v);
    void Record(AudioEvent::Kind kind, const AudioSource& source, const AudioClip& clip,
                float volume);

    bool keepEvents_;
    std::vector<AudioEvent> events_;
    std::unordered_map<std::uint64_t, std::vector<Voice>> voices_;
};

}  // namespace engine
