/*
 * Gives each configured sound its own audio source at registration, and then plays and stops
 * sounds by name through a dictionary of indexes into the sound list. Names resolve only after
 * registration has filled it; an unknown one is logged and ignored. Playing a Sound object
 * directly goes through a shared music or effects source instead.
 */
#include "core/sound_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"

void SoundManager::OnRegistered() {
    soundDictionary.clear();
    dictionaryOrder_.clear();
    for (size_t i = 0; i < sounds.size(); ++i) {
        Sound& s = sounds[i];
        auto& source = gameObject().AddComponent<engine::AudioSource>();
        source.SetClip(engine::AudioClip::Load(s.clip));
        source.SetLoop(s.loop);
        source.SetVolume(s.volume);
        source.SetOutputGroup(s.soundType == SoundType::Music ? musicMixer : sfxMixer);
        s.source = &source;
        // With a duplicate name the later sound wins, while the name keeps its first place in the
        // order list and is listed once.
        auto [it, added] = soundDictionary.insert_or_assign(s.name, i);
        if (added) dictionaryOrder_.push_back(s.name);
    }
}

SoundManager::Sound* SoundManager::Find(const std::string& soundName) {
    auto it = soundDictionary.find(soundName);
    // The size test covers a sound list that became shorter after registration.
    if (it == soundDictionary.end() || it->second >= sounds.size()) {
        engine::Log::Warning("Sound " + soundName + " not found!");
        return nullptr;
    }
    return &sounds[it->second];
}

void SoundManager::Play(const std::string& soundName) {
    Sound* s = Find(soundName);
    if (!s || !s->source) return;
    // Set again at each play, so changes to the sound's clip, loop or volume since registration
    // take effect.
    s->source->SetClip(engine::AudioClip::Load(s->clip));
    s->source->SetLoop(s->loop);
    s->source->SetVolume(s->volume);
    s->source->Play();
}

void SoundManager::PlayOneShot(const std::string& soundName) {
    Sound* s = Find(soundName);
    if (!s || !s->source) return;
    s->source->PlayOneShot(engine::AudioClip::Load(s->clip), s->volume);
}

void SoundManager::Stop(const std::string& soundName) {
    Sound* s = Find(soundName);
    if (!s || !s->source) return;
    s->source->Stop();
}

// An empty prefix matches every registered name.
void SoundManager::PlayRandomFromGroup(const std::string& groupPrefix) {
    std::vector<const std::string*> group;
    for (const std::string& name : dictionaryOrder_)
        if (name.starts_with(groupPrefix)) group.push_back(&name);
    if (group.empty()) {
        engine::Log::Warning("No sounds found with prefix: " + groupPrefix);
        return;
    }
    int pick = engine::LooksRandom::Range(0, static_cast<int>(group.size()));
    Play(*group[static_cast<size_t>(pick)]);
}

void SoundManager::Play(Sound& sound) {
    engine::Ref<engine::AudioSource> shared =
        sound.soundType == SoundType::Music ? musicSource : sfxSource;
    if (!shared) return;
    // From here on, stopping this sound by name acts on the shared source. Loop and volume are
    // left as that source has them.
    sound.source = shared;
    shared->SetClip(engine::AudioClip::Load(sound.clip));
    shared->Play();
}
