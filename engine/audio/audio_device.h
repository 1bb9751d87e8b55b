#pragma once
#include "engine/audio/audio_clip.h"

namespace engine {

class AudioSource;

// What audio sources talk to: the SDL mixer on a desktop, a recorder in tests
// and headless runs. Without a device set, sounds go nowhere.
//
// A source has one own voice (Play restarts it) and any number of one-shot
// voices on top. The device reads the source's clip, loop, volume and group
// when a call arrives; the sounding volume is the group gain of the mixer times
// the voice's volume.
class AudioDevice {
public:
    virtual ~AudioDevice();

    // Stops the source's own voice and starts its clip from the beginning.
    virtual void Play(const AudioSource& source) = 0;
    // One more voice on the source, at `volume`, overlapping what it plays.
    virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) = 0;
    // Silences every voice of the source.
    virtual void Stop(const AudioSource& source) = 0;
    virtual bool IsPlaying(const AudioSource& source) const = 0;
    // The source's volume or group changed: voices that sound follow it.
    virtual void SourceChanged(const AudioSource& source) = 0;
    // A mixer parameter changed.
    virtual void ApplyMixer() = 0;
    // The source is disabled or destroyed: silence it without it being a Stop
    // the game asked for.
    virtual void Release(const AudioSource& source) = 0;

    static AudioDevice& Current();
    // nullptr sets the silent device. The device must outlive its use; a device
    // that is destroyed while current unsets itself.
    static void SetCurrent(AudioDevice* device);
};

}  // namespace engine
