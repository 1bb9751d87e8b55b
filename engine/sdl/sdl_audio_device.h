#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer_group.h"

struct Mix_Chunk;
struct SDL_Thread;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Sound through SDL2_mixer. Effects: one mixer channel per sounding voice, each
// clip decoded whole on its first play and kept by name. Music: a source routed
// to the music group plays its own clip as SDL_mixer's one music stream, read
// from the file as it plays (a minute of music is megabytes decoded); a music
// Play takes the stream over from whichever source had it. Volumes are group
// gain x voice volume.
//
// The sound device opens when the first sound plays, not at construction: a
// start that plays nothing neither connects to a sound server nor, at quit,
// waits for SDL to drain an audio thread (two buffers, ~50 ms). When it cannot
// open, a warning is logged once, ok() turns false and every sound is muted.
class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    // False once the sound device failed to open.
    bool ok() const { return !failed_; }
    bool isOpen() const { return open_; }

    void Play(const AudioSource& source) override;
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) override;
    void Stop(const AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
    void SourceChanged(const AudioSource& source) override;
    void ApplyMixer() override;
    void Release(const AudioSource& source) override;

    // While held, no device opens: what the sources ask for waits, and plays
    // when the hold ends. The SDL window holds sound until its first picture
    // is on screen, as opening a sound device (or failing to) takes tens of
    // milliseconds a player would otherwise wait for the title.
    static void Hold(bool held);
    static bool held() { return held_; }

    // Clips decoded whole so far (each once, however often it plays).
    int DecodeCount() const { return decodes_; }
    bool IsDecoded(const std::string& clip) const;
    // The clip is open as the music stream.
    bool IsStreamed(const std::string& clip) const;

private:
    // Who started what is on a channel; valid while the channel plays.
    struct Channel {
        std::uint64_t source = 0;
        bool own = false;  // the source's clip, as opposed to a one-shot
        float volume = 0;
        AudioMixerGroup group = AudioMixerGroup::SFX;
    };
    // Opens the sound device on the first call; false when there is none.
    bool Open();
    Mix_Chunk* Chunk(const AudioClip& clip);
    Mix_Music* Music(const AudioClip& clip);
    void PlayMusic(const AudioSource& source);
    void StopMusic(const AudioSource& source);
    void ApplyMusicVolume();
    int FreeChannel();
    void Start(const AudioSource& source, const AudioClip& clip, float volume, bool loop, bool own);
    void ApplyVolume(int channel);
    bool Sounding(int channel) const;

    // Calls that came while sound was held, in order: the source's own voice
    // (no clip) or a one-shot.
    struct Waiting {
        const AudioSource* source;
        std::optional<AudioClip> clip;
        float volume = 0;
    };
    bool Wait(const AudioSource& source, std::optional<AudioClip> clip, float volume);
    void PlayWaiting();
    static inline bool held_ = false;
    static inline std::vector<SdlAudioDevice*> devices_;  // those with calls waiting
    std::vector<Waiting> waiting_;

    bool open_ = false;
    bool failed_ = false;
    bool subsystem_ = false;  // SDL's audio subsystem is ours to quit
    SDL_Thread* release_ = nullptr;  // a failed device letting go of the subsystem
    static int ReleaseSound(void*);
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr: could not load
    std::unordered_map<std::string, Mix_Music*> music_;   // nullptr: could not open
    std::vector<Channel> channels_;
    int decodes_ = 0;
    // The source whose clip is the music stream (0: none), with its clip and
    // voice settings.
    std::uint64_t musicSource_ = 0;
    std::string musicClip_;
    float musicVolume_ = 0;
    AudioMixerGroup musicGroup_ = AudioMixerGroup::Music;
};

}  // namespace engine
