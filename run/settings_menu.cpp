/*
 * Applies the saved settings to the window, the mixer and the controls when the scene starts, then
 * applies and saves each change a control reports. Start fills the controls without notifying
 * them, so loading does not call the handlers. A language change loads the active scene again,
 * which replaces this menu with a new one that runs Start afresh; the static
 * reopenAfterLanguageChange carries the open panel across.
 */
#include "run/settings_menu.h"

#include <algorithm>
#include <cmath>

#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/full_screen_key.h"
#include "core/level_manager.h"
#include "core/localized_text.h"
#include "engine/application.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/save_store.h"
#include "engine/scene_manager.h"

void SettingsMenu::Start() {
    auto& store = engine::SaveStore::Default();
    const bool fullScreen = store.LoadBool(ConstKeys::FULLSCREEN, true);
    if (fullScreenToggle) fullScreenToggle->SetIsOnWithoutNotify(fullScreen);
    // The toggle has just been set from the store, so Update needs to react only to switches
    // counted after this point.
    seenKeySwitches_ = FullScreenKey::Switches();
    engine::Screen::SetFullScreen(fullScreen);
    // A saved volume beyond its slider (an older build, an edited store) is
    // brought into range, and kept so.
    const float music = InRange(musicSlider, ConstKeys::MUSIC_VOLUME);
    const float sound = InRange(soundSlider, ConstKeys::SOUND_VOLUME);
    if (audioMixer) {
        audioMixer->SetFloat(engine::AudioMixer::kMusicVolume, music);
        audioMixer->SetFloat(engine::AudioMixer::kSoundVolume, sound);
    }
    if (musicSlider) musicSlider->SetValueWithoutNotify(music);
    if (soundSlider) soundSlider->SetValueWithoutNotify(sound);
    FillLanguages();
    if (resolutionDropdown) resolutionDropdown->gameObject().SetActive(false);
    // The exchange reads the flag and clears it in one step, so one language change reopens the
    // panel once and later scenes start with it closed.
    if (panel) panel->SetActive(std::exchange(reopenAfterLanguageChange, false));
}

// The store is read only when the switch count has moved, not on every frame.
void SettingsMenu::Update() {
    if (seenKeySwitches_ == FullScreenKey::Switches()) return;
    seenKeySwitches_ = FullScreenKey::Switches();
    if (fullScreenToggle)
        fullScreenToggle->SetIsOnWithoutNotify(
            engine::SaveStore::Default().LoadBool(ConstKeys::FULLSCREEN, true));
}

// With a slider from -80 to 0, a saved 6 becomes 0 and is written back. A value that is not finite
// becomes the slider's maximum, as clamp would hand NaN back unchanged. Without a slider there is
// no range, and the value is returned as loaded.
float SettingsMenu::InRange(const engine::Ref<engine::Slider>& slider, const char* key) {
    auto& store = engine::SaveStore::Default();
    float value = store.LoadFloat(key, 0);
    if (!slider) return value;
    const float kept = std::isfinite(value) ? std::clamp(value, slider->minValue, slider->maxValue)
                                            : slider->maxValue;
    // NaN is unequal to everything, so this test also holds for it and the replacement gets saved.
    if (kept != value) store.Save(key, kept);
    return kept;
}

void SettingsMenu::FillLanguages() {
    auto& localization = engine::Localization::Instance();
    std::string current = localization.CurrentLanguage();
    localization.EnsureLoaded();
    languageCodes_.clear();
    std::vector<std::string> names;
    for (const auto& language : localization.Languages()) {
        languageCodes_.push_back(language.code);
        names.push_back(language.name);
    }
    auto at = std::find(languageCodes_.begin(), languageCodes_.end(), current);
    // With an empty list there is nothing to fall back to, so the language in use stays.
    if (at == languageCodes_.end() && !languageCodes_.empty()) {
        // A saved language the game no longer offers: the default one when
        // offered, else the first; the screen is built again in it.
        auto fallback = std::find(languageCodes_.begin(), languageCodes_.end(),
                                  engine::Localization::kDefaultLanguage);
        at = fallback != languageCodes_.end() ? fallback : languageCodes_.begin();
        engine::Log::Warning("The saved language \"" + current +
                             "\" is not offered; playing in \"" + *at + "\"");
        UseLanguage(*at, /*save=*/false);
    }
    // The position in languageCodes_ is also the dropdown's option index, since both lists are
    // filled in the same loop. Only an empty list leaves nothing found here, and 0 stands in.
    const int selected =
        at == languageCodes_.end() ? 0 : static_cast<int>(at - languageCodes_.begin());
    // Tested only now, so the fallback above also works in a menu that has no language list.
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
    // Choosing the language already in use would otherwise rebuild the whole scene for nothing.
    if (localization.CurrentLanguage() == languageCodes_[static_cast<size_t>(index)]) return;
    // Must be set before UseLanguage, which asks for the scene whose Start reads it.
    reopenAfterLanguageChange = true;  // the player is still choosing
    UseLanguage(languageCodes_[static_cast<size_t>(index)]);
}

void SettingsMenu::UseLanguage(const std::string& code, bool save) {
    if (save)
        engine::Localization::Instance().SetCurrentLanguage(code);
    else
        engine::Localization::Instance().UseForNow(code);
    // Comes after the language is set, so that the labels are refreshed in the new one.
    LocalizedText::RefreshAll();
    // Every text of a screen is written when the screen is built: build this
    // one again, so all it shows is in the new language.
    auto& scenes = engine::SceneManager::Instance();
    scenes.LoadScene(scenes.ActiveSceneName());
}

void SettingsMenu::ExitToDesktop() {
    engine::Application::Quit();
}

void SettingsMenu::MainMenu() {
    // This static outlives the scene, so it is cleared by hand on the way to the title.
    BattleData::battleStarted = false;
    if (LevelManager::Instance) LevelManager::Instance->LoadScene("Title", "CrossFade", 0);
}

void SettingsMenu::Open() {
    if (panel) panel->SetActive(true);
}
