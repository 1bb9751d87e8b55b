#include "run/settings_menu.h"

#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/level_manager.h"
#include "core/localized_text.h"
#include "engine/application.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/save_store.h"
#include "engine/scene_manager.h"

void SettingsMenu::Start() {
    auto& store = engine::SaveStore::Default();
    if (fullScreenToggle) {
        fullScreenToggle->SetIsOnWithoutNotify(store.LoadBool(ConstKeys::FULLSCREEN, true));
        engine::Screen::SetFullScreen(fullScreenToggle->isOn());
    } else {
        engine::Screen::SetFullScreen(store.LoadBool(ConstKeys::FULLSCREEN, true));
    }
    const float music = store.LoadFloat(ConstKeys::MUSIC_VOLUME, 0);
    const float sound = store.LoadFloat(ConstKeys::SOUND_VOLUME, 0);
    if (audioMixer) {
        audioMixer->SetFloat(engine::AudioMixer::kMusicVolume, music);
        audioMixer->SetFloat(engine::AudioMixer::kSoundVolume, sound);
    }
    if (musicSlider) musicSlider->SetValueWithoutNotify(music);
    if (soundSlider) soundSlider->SetValueWithoutNotify(sound);
    FillLanguages();
    if (resolutionDropdown) resolutionDropdown->gameObject().SetActive(false);
    if (panel) panel->SetActive(std::exchange(reopenAfterLanguageChange, false));
}

void SettingsMenu::FillLanguages() {
    auto& localization = engine::Localization::Instance();
    const std::string current = localization.CurrentLanguage();
    localization.EnsureLoaded();
    languageCodes_.clear();
    std::vector<std::string> names;
    int selected = 0;
    for (const auto& language : localization.Languages()) {
        if (language.code == current) selected = static_cast<int>(languageCodes_.size());
        languageCodes_.push_back(language.code);
        names.push_back(language.name);
    }
    if (!languageDropdown) return;
    languageDropdown->ClearOptions();
    languageDropdown->AddOptions(names);
    languageDropdown->SetValueWithoutNotify(selected);
}

void SettingsMenu::SetMusicVolume(float volume) {
    if (audioMixer) audioMixer->SetFloat(engine::AudioMixer::kMusicVolume, volume);
    engine::SaveStore::Default().Save(ConstKeys::MUSIC_VOLUME, volume);
}

void SettingsMenu::SetSoundVolume(float volume) {
    if (audioMixer) audioMixer->SetFloat(engine::AudioMixer::kSoundVolume, volume);
    engine::SaveStore::Default().Save(ConstKeys::SOUND_VOLUME, volume);
}

void SettingsMenu::SetFullScreen(bool fullscreen) {
    engine::Screen::SetFullScreen(fullscreen);
    engine::SaveStore::Default().Save(ConstKeys::FULLSCREEN, fullscreen);
}

void SettingsMenu::SetLanguage(int index) {
    if (index < 0 || index >= static_cast<int>(languageCodes_.size())) return;
    auto& localization = engine::Localization::Instance();
    if (localization.CurrentLanguage() == languageCodes_[static_cast<size_t>(index)]) return;
    localization.SetCurrentLanguage(languageCodes_[static_cast<size_t>(index)]);
    LocalizedText::RefreshAll();
    // Every text of a screen is written when the screen is built: build this
    // one again, with the settings open, so all it shows is in the new language.
    reopenAfterLanguageChange = true;
    auto& scenes = engine::SceneManager::Instance();
    scenes.LoadScene(scenes.ActiveSceneName());
}

void SettingsMenu::ExitToDesktop() {
    engine::Application::Quit();
}

void SettingsMenu::MainMenu() {
    BattleData::battleStarted = false;
    if (LevelManager::Instance) LevelManager::Instance->LoadScene("Title", "CrossFade", 0);
}

void SettingsMenu::Open() {
    if (panel) panel->SetActive(true);
}
