/*
 * Simulates playback without sound by keeping a list of voices per source id, each with its start
 * time and length. Nothing ticks the voices: whether one still sounds is worked out from the
 * unscaled clock when asked. Finished voices therefore stay listed until the source's next Play or
 * PlayOneShot removes them, or Stop or Release drops the whole list. The event log is separate and
 * doesn't influence the voices.
 */
#include "engine/headless/audio_recorder.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/time.h"

namespace engine {

bool AudioRecorder::Sounding(const Voice& v) {
    if (v.length <= 0) return false;  // a silent clip never sounds
    // A 2 second clip started at 10 sounds up to, but not at, 12.
    return v.loop || Time::unscaledTime() - v.start < v.length;
}

void AudioRecorder::Record(AudioEvent::Kind kind, const AudioSource& source, const AudioClip& clip,
                           float volume) {
    if (!keepEvents_) return;
    AudioEvent e;
    e.kind = kind;
    e.source = source.id();
    e.clip = clip.name();
    e.group = source.outputGroup();
    e.volume = volume;
    e.loop = kind == AudioEvent::Kind::Play && source.loop();
    e.frame = Time::frameCount();
    events_.push_back(std::move(e));
}

void AudioRecorder::Play(const AudioSource& source) {
    Record(AudioEvent::Kind::Play, source, source.clip(), source.volume());
    auto& voices = voices_[source.id()];
    // Playing again restarts the source's own clip, so its old voice goes even if it still sounds,
    // while running one-shots carry on. This leaves at most one own voice per source.
    std::erase_if(voices, [](const Voice& v) { return v.own || !Sounding(v); });
    voices.push_back({Time::unscaledTime(), source.clip().length(), source.loop(), true});
}

void AudioRecorder::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) {
    Record(AudioEvent::Kind::PlayOneShot, source, clip, volume);
    auto& voices = voices_[source.id()];
    // Removes only finished voices: a one-shot overlaps the source's clip and other one-shots.
    std::erase_if(voices, [](const Voice& v) { return !Sounding(v); });
    voices.push_back({Time::unscaledTime(), clip.length(), false, false});
}

void AudioRecorder::Stop(const AudioSource& source) {
    Record(AudioEvent::Kind::Stop, source, source.clip(), source.volume());
    // Silences the source's one-shots along with its own clip.
    voices_.erase(source.id());
}

void AudioRecorder::Release(const AudioSource& source) {
    // Drops the voices as Stop does, but records no event.
    voices_.erase(source.id());
}

bool AudioRecorder::IsPlaying(const AudioSource& source) const {
    return SoundingVoices(source) > 0;
}

int AudioRecorder::SoundingVoices(const AudioSource& source) const {
    return SoundingVoices(source.id());
}

int AudioRecorder::SoundingVoices(std::uint64_t sourceId) const {
    auto it = voices_.find(sourceId);
    if (it == voices_.end()) return 0;
    // The list may still hold finished voices, so its size alone would count too many.
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), Sounding));
}

int AudioRecorder::Count(AudioEvent::Kind kind, std::string_view clip) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
        return e.kind == kind && e.clip == clip;
    }));
}

float AudioRecorder::ClipTime(const AudioSource& source) const {
    auto it = voices_.find(source.id());
    if (it == voices_.end()) return -1;
    for (const Voice& v : it->second) {
        if (!v.own || !Sounding(v)) continue;
        double t = Time::unscaledTime() - v.start;
        // A looping 2 second clip that started 5 seconds ago is at 1.
        return static_cast<float>(v.loop ? std::fmod(t, v.length) : t);
    }
    return -1;
}

}  // namespace engine
