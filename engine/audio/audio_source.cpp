/*
 * Holds a source's settings and passes its actions to whichever device is current at the call.
 * Volume and group are stored before SourceChanged, so the device reads the new values.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"

namespace engine {
namespace {
// NaN becomes 0 because the clamp would let it through; 1.5 becomes 1.
float ClampVolume(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

AudioSource::AudioSource() {
    static std::uint64_t next = 1;
    id_ = next++;
}

void AudioSource::SetVolume(float volume) {
    volume_ = ClampVolume(volume);
    AudioDevice::Current().SourceChanged(*this);
}

void AudioSource::SetOutputGroup(AudioMixerGroup group) {
    group_ = group;
    AudioDevice::Current().SourceChanged(*this);
}

void AudioSource::Play() {
    AudioDevice::Current().Play(*this);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volume) {
    AudioDevice::Current().PlayOneShot(*this, clip, ClampVolume(volume));
}

void AudioSource::Stop() {
    AudioDevice::Current().Stop(*this);
}

bool AudioSource::isPlaying() const {
    return AudioDevice::Current().IsPlaying(*this);
}

void AudioSource::OnDisable() {
    AudioDevice::Current().Release(*this);
}

// A source disabled earlier is released again here, so a device must accept repeated calls.
AudioSource::~AudioSource() {
    AudioDevice::Current().Release(*this);
}

}  // namespace engine
