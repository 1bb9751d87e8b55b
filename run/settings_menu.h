#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

// The settings screen: full screen, the music and sound volumes (decibels, as
// the mixer takes them), the language; back to the title, or quit. The saved
// settings are applied again whenever the screen starts.
class SettingsMenu : public engine::Component {
public:
    // Set in the scene.
    engine::AudioMixer* audioMixer = &engine::AudioMixer::Instance();
    engine::Ref<engine::Slider> musicSlider, soundSlider;
    engine::Ref<engine::Toggle> fullScreenToggle;
    engine::Ref<engine::Dropdown> languageDropdown;
    engine::Ref<engine::Dropdown> resolutionDropdown;
    // The panel that Open shows; the title's Settings button opens it.
    engine::Ref<engine::GameObject> panel;

    // Bound to the controls.
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);
    void SetFullScreen(bool fullscreen);
    void SetLanguage(int index);
    void ExitToDesktop();
    void MainMenu();

    void Open();

    // The language codes behind the list's options, in its order.
    const std::vector<std::string>& LanguageCodes() const { return languageCodes_; }

    // A scene rebuilt for a new language opens its settings again.
    static inline bool reopenAfterLanguageChange = false;

protected:
    void Start() override;
    // The toggle follows a switch made by F11 or Alt+Enter.
    void Update() override;

private:
    void FillLanguages();
    // Plays in `code` from now on: the app-wide labels and this screen in it.
    // `save`: the player's choice; otherwise a fallback played in for now.
    void UseLanguage(const std::string& code, bool save = true);
    // The saved volume under `key`, within the slider's range.
    static float InRange(const engine::Ref<engine::Slider>& slider, const char* key);

    std::vector<std::string> languageCodes_;
    long seenKeySwitches_ = 0;
};
