/*
 * Keeps two volumes in decibels, finds them by name and turns them into linear gains. A change is
 * stored first and then announced through ApplyMixer, so a device that asks for Gain during that
 * call gets the new value.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"

namespace engine {

AudioMixer& AudioMixer::Instance() {
    static AudioMixer mixer;
    return mixer;
}

float* AudioMixer::Parameter(std::string_view name) {
    if (name == kMusicVolume) return &musicDb_;
    if (name == kSoundVolume) return &soundDb_;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    float* p = Parameter(name);
    if (!p) return false;
    // NaN would pass through the clamp unchanged, so it is turned into silence first.
    if (std::isnan(decibels)) decibels = kSilentDb;
    *p = std::clamp(decibels, kSilentDb, kMaxDb);
    AudioDevice::Current().ApplyMixer();  // what already sounds follows the change
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const float* p = const_cast<AudioMixer*>(this)->Parameter(name);
    if (!p) return false;
    decibels = *p;
    return true;
}

float AudioMixer::Gain(AudioMixerGroup group) const {
    float db = group == AudioMixerGroup::Music ? musicDb_ : soundDb_;
    // The formula alone would still give 0.0001 at -80 dB.
    if (db <= kSilentDb) return 0.0f;
    // For example, -20 dB gives 0.1 and the maximum of 20 dB gives 10.
    return std::pow(10.0f, db / 20.0f);
}

std::string_view AudioMixer::GroupName(AudioMixerGroup group) {
    return group == AudioMixerGroup::Music ? "Music" : "SFX";
}

std::optional<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) {
    if (name == "Music") return AudioMixerGroup::Music;
    if (name == "SFX") return AudioMixerGroup::SFX;
    return std::nullopt;
}

void AudioMixer::Reset() {
    musicDb_ = soundDb_ = 0;
    AudioDevice::Current().ApplyMixer();
}

}  // namespace engine
