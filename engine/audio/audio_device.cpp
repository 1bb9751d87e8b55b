#include "engine/audio/audio_device.h"

namespace engine {
namespace {

// Used while no backend is set (tools, engine tests): plays nothing.
class SilentAudioDevice final : public AudioDevice {
public:
    void Play(const AudioSource&) override {}
    void PlayOneShot(const AudioSource&, const AudioClip&, float) override {}
    void Stop(const AudioSource&) override {}
    bool IsPlaying(const AudioSource&) const override { return false; }
    void SourceChanged(const AudioSource&) override {}
    void ApplyMixer() override {}
    void Release(const AudioSource&) override {}
};

SilentAudioDevice& Silent() {
    // Never destroyed: sources may go away during static destruction.
    static auto* device = new SilentAudioDevice;
    return *device;
}

AudioDevice* g_current = nullptr;

}  // namespace

AudioDevice::~AudioDevice() {
    if (g_current == this) g_current = nullptr;
}

AudioDevice& AudioDevice::Current() {
    return g_current ? *g_current : Silent();
}

void AudioDevice::SetCurrent(AudioDevice* device) {
    g_current = device;
}

}  // namespace engine
