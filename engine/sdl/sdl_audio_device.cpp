#include "engine/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/log.h"

namespace engine {
namespace {
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;
}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound device, sounds are muted: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("No sound device, sounds are muted: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)));
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::Chunk(const AudioClip& clip) {
    if (clip.silent()) return nullptr;
    auto it = chunks_.find(clip.name());
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.path().c_str());
    if (!chunk)
        Log::Warning("Audio clip could not be loaded: " + clip.name() + ": " + Mix_GetError());
    chunks_.emplace(clip.name(), chunk);
    return chunk;
}

bool SdlAudioDevice::Sounding(int channel) const {
    return channels_[static_cast<size_t>(channel)].source != 0 && Mix_Playing(channel) != 0;
}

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
    channels_[static_cast<size_t>(ch)] = {source.id(), own, volume, source.outputGroup()};
    ApplyVolume(ch);
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) channels_[static_cast<size_t>(ch)] = {};
}

void SdlAudioDevice::Play(const AudioSource& source) {
    if (!open_) return;
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch) {
        Channel& c = channels_[static_cast<size_t>(ch)];
        if (c.source == source.id() && c.own) {
            if (Mix_Playing(ch)) Mix_HaltChannel(ch);
            c = {};
        }
    }
    Start(source, source.clip(), source.volume(), source.loop(), true);
}

void SdlAudioDevice::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) {
    Start(source, clip, volume, false, false);
}

void SdlAudioDevice::Stop(const AudioSource& source) {
    Release(source);
}

void SdlAudioDevice::Release(const AudioSource& source) {
    if (!open_) return;
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch) {
        Channel& c = channels_[static_cast<size_t>(ch)];
        if (c.source != source.id()) continue;
        if (Mix_Playing(ch)) Mix_HaltChannel(ch);
        c = {};
    }
}

bool SdlAudioDevice::IsPlaying(const AudioSource& source) const {
    if (!open_) return false;
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch)
        if (channels_[static_cast<size_t>(ch)].source == source.id() && Sounding(ch)) return true;
    return false;
}

void SdlAudioDevice::SourceChanged(const AudioSource& source) {
    if (!open_) return;
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch) {
        Channel& c = channels_[static_cast<size_t>(ch)];
        if (c.source != source.id() || !Sounding(ch)) continue;
        c.group = source.outputGroup();
        if (c.own) c.volume = source.volume();
        ApplyVolume(ch);
    }
}

void SdlAudioDevice::ApplyMixer() {
    if (!open_) return;
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch)
        if (Sounding(ch)) ApplyVolume(ch);
}

}  // namespace engine
