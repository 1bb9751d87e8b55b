/*
 * Plays the sounds of AudioSource objects through SDL_mixer, opening the device on the first
 * request that is not held back. Play and PlayOneShot first offer the call to Wait, then call
 * Open, and end in a mixer channel or the single music stream. Channel records and the music
 * fields remember which source id started what, so later stops, volume changes and queries can
 * find its voices. Decoded chunks and opened music are cached by clip name until the destructor.
 */
#include "engine/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/sdl/sdl_subsystems.h"

namespace engine {
namespace {
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;
}  // namespace

SdlAudioDevice::SdlAudioDevice() = default;

// Runs as an SDL thread body, or directly when no thread could be created. It takes the subsystem
// lock itself, so the caller must not hold it.
int SdlAudioDevice::ReleaseSound(void*) {
    std::lock_guard held(SdlSubsystemLock());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
}

bool SdlAudioDevice::Open() {
    // Both outcomes stick: after a failure the device is not tried again, and later plays return
    // silently.
    if (open_ || failed_) return open_;
    std::unique_lock lock(SdlSubsystemLock());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound device, sounds are muted: ") + SDL_GetError());
        failed_ = true;
        return false;
    }
    lock.unlock();
    subsystem_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("No sound device, sounds are muted: ") + Mix_GetError());
        // Let go of the subsystem on another thread: quitting waits on SDL's
        // device-watching thread (which sleeps 100 ms a loop), and kept, that
        // thread wakes ten times a second to look for devices all session.
        failed_ = true;
        subsystem_ = false;
        // An SDL thread: SDL frees what it keeps per thread only for its own.
        release_ = SDL_CreateThread(ReleaseSound, "sound release", nullptr);
        if (!release_) ReleaseSound(nullptr);
        return false;
    }
    open_ = true;
    // Sized from what the mixer really allocated, so an index into channels_ is also a mixer
    // channel number.
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)));
    return true;
}

// held_ is cleared before the waiting calls are replayed; otherwise Wait would queue them again.
// The device list is emptied by the same exchange.
void SdlAudioDevice::Hold(bool held) {
    held_ = held;
    if (held) return;
    for (SdlAudioDevice* d : std::exchange(devices_, {})) d->PlayWaiting();
}

// Returns true when the call was queued and the caller must do nothing more. A device joins the
// shared list only with its first waiting call, so it is listed once. An open or failed device
// never queues.
bool SdlAudioDevice::Wait(const AudioSource& source, std::optional<AudioClip> clip, float volume) {
    if (!held_ || open_ || failed_) return false;
    if (waiting_.empty()) devices_.push_back(this);
    waiting_.push_back({&source, std::move(clip), volume});
    return true;
}

// A waiting entry without a clip is a plain Play, which reads the source's clip, volume and loop
// flag now, not as they were when it was asked for.
void SdlAudioDevice::PlayWaiting() {
    for (const Waiting& w : std::exchange(waiting_, {})) {
        if (w.clip)
            PlayOneShot(*w.source, *w.clip, w.volume);
        else
            Play(*w.source);
    }
}

// Leaves the shared list first so that ending a hold cannot reach a dead device, and joins the
// release thread. Playback is halted before the chunks and music are freed, and both are freed
// before the mixer closes.
SdlAudioDevice::~SdlAudioDevice() {
    std::erase(devices_, this);
    if (release_) SDL_WaitThread(release_, nullptr);
    if (!open_) {
        if (subsystem_) {
            std::lock_guard held(SdlSubsystemLock());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    for (auto& [name, music] : music_)
        if (music) Mix_FreeMusic(music);
    Mix_CloseAudio();
    std::lock_guard held(SdlSubsystemLock());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::Chunk(const AudioClip& clip) {
    if (clip.silent()) return nullptr;
    auto it = chunks_.find(clip.name());
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.path().c_str());
    if (chunk)
        ++decodes_;
    else
        Log::Warning("Audio clip could not be loaded: " + clip.name() + ": " + Mix_GetError());
    // A failed load is stored as nullptr too, so a missing file is tried and logged once, not at
    // every play.
    chunks_.emplace(clip.name(), chunk);
    return chunk;
}

Mix_Music* SdlAudioDevice::Music(const AudioClip& clip) {
    if (clip.silent()) return nullptr;
    auto it = music_.find(clip.name());
    if (it != music_.end()) return it->second;
    // Opens the file and reads its header; the samples are read while it plays.
    Mix_Music* music = Mix_LoadMUS(clip.path().c_str());
    if (!music)
        Log::Warning("Music could not be opened: " + clip.name() + ": " + Mix_GetError());
    music_.emplace(clip.name(), music);
    return music;
}

bool SdlAudioDevice::IsDecoded(const std::string& clip) const {
    auto it = chunks_.find(clip);
    return it != chunks_.end() && it->second != nullptr;
}

bool SdlAudioDevice::IsStreamed(const std::string& clip) const {
    return musicSource_ != 0 && musicClip_ == clip && Mix_PlayingMusic() != 0;
}

// Group gain times voice volume, scaled to SDL's 0 to 128: a gain of 0.5 and a volume of 0.5 give
// 32. The clamp catches products outside 0 to 1.
void SdlAudioDevice::ApplyMusicVolume() {
    float gain = AudioMixer::Instance().Gain(musicGroup_) * musicVolume_;
    int v = static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
    Mix_VolumeMusic(std::clamp(v, 0, MIX_MAX_VOLUME));
}

void SdlAudioDevice::PlayMusic(const AudioSource& source) {
    Mix_Music* music = Music(source.clip());
    if (!music) {
        StopMusic(source);
        return;
    }
    musicSource_ = source.id();
    musicClip_ = source.clip().name();
    musicVolume_ = source.volume();
    musicGroup_ = source.outputGroup();
    ApplyMusicVolume();
    // From the beginning, like any Play; this also ends what the stream played.
    if (Mix_PlayMusic(music, source.loop() ? -1 : 1) != 0) {
        Log::Warning("Music could not be played: " + musicClip_ + ": " + Mix_GetError());
        musicSource_ = 0;
        musicClip_.clear();
    }
}

void SdlAudioDevice::StopMusic(const AudioSource& source) {
    // Another source may have taken the stream over since; its music must not be stopped.
    if (musicSource_ != source.id()) return;
    Mix_HaltMusic();
    musicSource_ = 0;
    musicClip_.clear();
}

// A channel record stays behind when its sound ends by itself, so the mixer is asked as well.
bool SdlAudioDevice::Sounding(int channel) const {
    return channels_[static_cast<size_t>(channel)].source != 0 && Mix_Playing(channel) != 0;
}

// Doubles the channels when all are busy: 32, 64, 128, then 256. After growing from 32 to 64, the
// first new channel, 32, is returned. -1 means no channel could be had.
int SdlAudioDevice::FreeChannel() {
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch)
        if (Mix_Playing(ch) == 0) return ch;
    // Every channel busy: more, up to a limit past which the sound is dropped.
    int have = static_cast<int>(channels_.size());
    if (have >= kMostChannels) return -1;
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(std::min(have * 2, kMostChannels))));
    return static_cast<int>(channels_.size()) > have ? have : -1;
}

void SdlAudioDevice::ApplyVolume(int channel) {
    const Channel& c = channels_[static_cast<size_t>(channel)];
    float gain = AudioMixer::Instance().Gain(c.group) * c.volume;
    int v = static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
    Mix_Volume(channel, std::clamp(v, 0, MIX_MAX_VOLUME));
}

void SdlAudioDevice::Start(const AudioSource& source, const AudioClip& clip, float volume,
                           bool loop, bool own) {
    if (!open_) return;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int ch = FreeChannel();
    if (ch < 0) return;
    // Recorded before playing because ApplyVolume reads the record, and the volume is set before
    // the first sample sounds. If the play fails, the record is cleared again.
    channels_[static_cast<size_t>(ch)] = {source.id(), own, volume, source.outputGroup()};
    ApplyVolume(ch);
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) channels_[static_cast<size_t>(ch)] = {};
}

// Restarts the source's own voice: the previous one is halted, while one-shots from the same
// source keep sounding.
void SdlAudioDevice::Play(const AudioSource& source) {
    if (Wait(source, std::nullopt, 0) || !Open()) return;
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch) {
        Channel& c = channels_[static_cast<size_t>(ch)];
        if (c.source == source.id() && c.own) {
            if (Mix_Playing(ch)) Mix_HaltChannel(ch);
            c = {};
        }
    }
    if (source.outputGroup() == AudioMixerGroup::Music) {
        PlayMusic(source);
        return;
    }
    StopMusic(source);  // it was music before its group changed
    Start(source, source.clip(), source.volume(), source.loop(), true);
}

void SdlAudioDevice::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) {
    if (Wait(source, clip, volume) || !Open()) return;
    Start(source, clip, volume, false, false);
}

void SdlAudioDevice::Stop(const AudioSource& source) {
    Release(source);
}

// Silences everything the source started, one-shots included. Waiting calls hold a raw pointer to
// the source, so they are dropped even when the device is not open.
void SdlAudioDevice::Release(const AudioSource& source) {
    // What it asked for while sound was held goes too (it may be destroyed).
    std::erase_if(waiting_, [&](const Waiting& w) { return w.source == &source; });
    if (!open_) return;
    StopMusic(source);
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch) {
        Channel& c = channels_[static_cast<size_t>(ch)];
        if (c.source != source.id()) continue;
        if (Mix_Playing(ch)) Mix_HaltChannel(ch);
        c = {};
    }
}

bool SdlAudioDevice::IsPlaying(const AudioSource& source) const {
    for (const Waiting& w : waiting_)
        if (w.source == &source) return true;  // it will play when the hold ends
    if (!open_) return false;
    if (musicSource_ == source.id() && Mix_PlayingMusic() != 0) return true;
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch)
        if (channels_[static_cast<size_t>(ch)].source == source.id() && Sounding(ch)) return true;
    return false;
}

void SdlAudioDevice::SourceChanged(const AudioSource& source) {
    if (!open_) return;
    if (musicSource_ == source.id()) {
        musicVolume_ = source.volume();
        musicGroup_ = source.outputGroup();
        ApplyMusicVolume();
    }
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch) {
        Channel& c = channels_[static_cast<size_t>(ch)];
        if (c.source != source.id() || !Sounding(ch)) continue;
        c.group = source.outputGroup();
        // A one-shot keeps the volume it was started with; only its group follows the source.
        if (c.own) c.volume = source.volume();
        ApplyVolume(ch);
    }
}

// Reapplies the current group gains to whatever is sounding, using the volumes stored with each
// voice.
void SdlAudioDevice::ApplyMixer() {
    if (!open_) return;
    if (musicSource_ != 0) ApplyMusicVolume();
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch)
        if (Sounding(ch)) ApplyVolume(ch);
}

}  // namespace engine
