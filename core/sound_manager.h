#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/singleton.h"

// Plays every sound of the game by name. At creation each entry of the table
// gets an audio source of its own on this object, routed to the music or the
// effects group. Survives scene loads; a later copy removes itself.
class SoundManager : public engine::PersistentSingleton<SoundManager> {
public:
    enum class SoundType { Music = 0, SFX = 1 };

    // One entry of the sound table.
    struct Sound {
        std::string name;
        std::string clip;  // clip name, see engine::AudioClip
        bool loop = false;
        float volume = 1;
        SoundType soundType = SoundType::SFX;
        // The entry's own source, made at creation.
        engine::Ref<engine::AudioSource> source;
    };

    // Set in the scene.
    engine::AudioMixerGroup musicMixer = engine::AudioMixerGroup::Music;
    engine::AudioMixerGroup sfxMixer = engine::AudioMixerGroup::SFX;
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> sfxSource;
    std::vector<Sound> sounds;

    // Names match exactly; an unknown name logs "Sound <name> not found!".
    // Restarts the entry's source from the beginning.
    void Play(const std::string& soundName);
    // Once more on top of whatever the entry's source plays.
    void PlayOneShot(const std::string& soundName);
    void Stop(const std::string& soundName);
    // Restarts one entry picked at random among the names starting with the prefix.
    void PlayRandomFromGroup(const std::string& groupPrefix);
    // Plays the entry on the shared music or effects source, which becomes its source.
    void Play(Sound& sound);

protected:
    void OnRegistered() override;

private:
    // The entry under the name, or nullptr after the warning.
    Sound* Find(const std::string& soundName);

    // Name -> index into `sounds`; a later duplicate takes the earlier's place.
    std::unordered_map<std::string, size_t> soundDictionary;
    // Names in the order they were first added, for the group walk.
    std::vector<std::string> dictionaryOrder_;
};
