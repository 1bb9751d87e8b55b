// The settings on the title through the pointer: the volumes that reach the
// mixer, full screen, the language (the title, the settings themselves and a
// battle card in the new language), the saved settings applied at the start.
#include "run/settings_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/level_manager.h"
#include "core/localization_helper.h"
#include "engine/audio/audio_mixer.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/render/text_renderer.h"
#include "engine/scene_manager.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "support/app_fixture.h"
#include "support/content_copy.h"
#include "support/object_lookup.h"

namespace {

using testing_support::Centre;
using testing_support::Child;

class Settings : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RegisterGameScenes();
    }
    void TearDown() override {
        engine::AudioMixer::Instance().Reset();
        engine::Screen::SetFullScreen(false);
        AppFixture::TearDown();
    }
    SettingsMenu& Menu() { return *engine::FindObjectOfType<SettingsMenu>(); }
    engine::GameObject* OnScreen(const char* name) {
        engine::GameObject* g = engine::World::Instance().Find(name);
        EXPECT_NE(g, nullptr) << name << " is not on screen";
        return g;
    }
    std::string Caption(const char* button) {
        engine::GameObject* g = OnScreen(button);
        return g ? g->GetComponentInChildren<engine::Text>()->text : std::string("<none>");
    }
    void OpenSettings() {
        engine::GameObject* button = OnScreen("SettingsButton");
        ASSERT_NE(button, nullptr);
        Click(Centre(*button));
        RunFrames(1);
        ASSERT_TRUE(Menu().panel->activeInHierarchy());
    }
    float Mixer(std::string_view name) {
        float db = 1;
        EXPECT_TRUE(engine::AudioMixer::Instance().GetFloat(name, db));
        return db;
    }
};

TEST_F(Settings, TheSlidersSetTheMixerInDecibelsAndKeepTheValues) {
    LoadScene("Title");
    OpenSettings();
    for (float db : {-80.0f, -21.5f, 0.0f}) {
        SCOPED_TRACE(db);
        Menu().musicSlider->SetValue(db);  // as a drag of its handle reports it
        Menu().soundSlider->SetValue(db / 2);
        EXPECT_EQ(Mixer(engine::AudioMixer::kMusicVolume), db);
        EXPECT_EQ(Mixer(engine::AudioMixer::kSoundVolume), db / 2);
        EXPECT_EQ(store().LoadFloat(ConstKeys::MUSIC_VOLUME, 99), db);
        EXPECT_EQ(store().LoadFloat(ConstKeys::SOUND_VOLUME, 99), db / 2);
    }
    EXPECT_EQ(engine::AudioMixer::Instance().Gain(engine::AudioMixerGroup::Music), 1.0f);
    Menu().musicSlider->SetValue(-80);
    EXPECT_EQ(engine::AudioMixer::Instance().Gain(engine::AudioMixerGroup::Music), 0.0f);
}

TEST_F(Settings, TheSavedSettingsAreAppliedWhenTheScreenStarts) {
    // A first start: full screen, full volume.
    LoadScene("Title");
    EXPECT_TRUE(engine::Screen::fullScreen());
    EXPECT_TRUE(Menu().fullScreenToggle->isOn());
    EXPECT_FALSE(Menu().panel->activeInHierarchy());
    EXPECT_FALSE(Menu().resolutionDropdown->gameObject().activeSelf());

    store().Save(ConstKeys::FULLSCREEN, false);
    store().Save(ConstKeys::MUSIC_VOLUME, -30.0f);
    store().Save(ConstKeys::SOUND_VOLUME, -12.0f);
    LoadScene("Title");
    EXPECT_FALSE(engine::Screen::fullScreen());
    EXPECT_FALSE(Menu().fullScreenToggle->isOn());
    EXPECT_EQ(Mixer(engine::AudioMixer::kMusicVolume), -30.0f);
    EXPECT_EQ(Mixer(engine::AudioMixer::kSoundVolume), -12.0f);
    EXPECT_EQ(Menu().musicSlider->value(), -30.0f);
    EXPECT_EQ(Menu().soundSlider->value(), -12.0f);
}

TEST_F(Settings, SavedValuesTheScreenCannotShowAreBroughtBack) {
    struct Case {
        float saved, kept;
    };
    for (const Case& c : {Case{25, 0}, Case{-200, -80}, Case{-40, -40}}) {
        SCOPED_TRACE(c.saved);
        store().Save(ConstKeys::MUSIC_VOLUME, c.saved);
        LoadScene("Title");
        EXPECT_EQ(Mixer(engine::AudioMixer::kMusicVolume), c.kept);
        EXPECT_EQ(Menu().musicSlider->value(), c.kept);
        EXPECT_EQ(store().LoadFloat(ConstKeys::MUSIC_VOLUME, 99), c.kept);
    }
    // A language the game does not offer (any more): the default one, and the
    // title is built again in it.
    store().Save(engine::Localization::kLanguageKey, "xx");
    LoadScene("Title");
    RunFrames(3);
    EXPECT_EQ(engine::Localization::Instance().CurrentLanguage(), "en");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "The saved language \"xx\" is not offered; playing in \"en\""),
              1);
    EXPECT_EQ(Caption("NewGameButton"), "New Game");
    EXPECT_FALSE(Menu().panel->activeInHierarchy());
}

// Without the default language's file the game plays in another one for the
// moment, but saves nothing: once the file is back, a restart is in it again.
TEST_F(Settings, AFallbackLanguageIsNeverSavedAsThePlayersChoice) {
    const testing_support::ContentCopy content;
    const auto english = content.File("i18n/en.json");
    const auto kept = content.root() / "en.json";
    std::filesystem::rename(english, kept);
    auto& localization = engine::Localization::Instance();
    localization.SetRoot(content.root());
    LoadScene("Title");
    RunFrames(3);
    EXPECT_EQ(localization.CurrentLanguage(), "de");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "The saved language \"en\" is not offered; playing in \"de\""),
              1);
    EXPECT_FALSE(store().HasKey(engine::Localization::kLanguageKey));

    std::filesystem::rename(kept, english);
    localization.Reset();  // as a restart
    localization.SetRoot(content.root());
    LoadScene("Title");
    RunFrames(3);
    EXPECT_EQ(localization.CurrentLanguage(), "en");
    EXPECT_EQ(Caption("NewGameButton"), "New Game");
}

TEST_F(Settings, TheToggleSwitchesFullScreenAndKeepsIt) {
    LoadScene("Title");
    OpenSettings();
    ASSERT_TRUE(engine::Screen::fullScreen());
    Click(Centre(Menu().fullScreenToggle->gameObject()));
    EXPECT_FALSE(engine::Screen::fullScreen());
    EXPECT_FALSE(store().LoadBool(ConstKeys::FULLSCREEN, true));
    Click(Centre(Menu().fullScreenToggle->gameObject()));
    EXPECT_TRUE(engine::Screen::fullScreen());
    EXPECT_TRUE(store().LoadBool(ConstKeys::FULLSCREEN, false));
}

TEST_F(Settings, ANewLanguageShowsTheTitleTheSettingsAndTheCardsInIt) {
    LoadScene("Title");
    EXPECT_EQ(Caption("NewGameButton"), "New Game");
    OpenSettings();
    ASSERT_NE(OnScreen("SettingsMenu"), nullptr);
    EXPECT_EQ(OnScreen("SettingsMenu")->GetComponentInChildren<engine::Text>()->text,
              Caption("SettingsButton"));
    const std::vector<std::string> codes = Menu().LanguageCodes();
    ASSERT_EQ(codes.size(), 2u);
    // The service's order, by code; the list shows the languages' own names.
    EXPECT_EQ(codes, (std::vector<std::string>{"de", "en"}));
    EXPECT_EQ(Menu().languageDropdown->options[0].text, "Deutsch");
    EXPECT_EQ(codes[static_cast<size_t>(Menu().languageDropdown->value())], "en");
    // Open the list and pick German.
    Click(Centre(Menu().languageDropdown->gameObject()));
    engine::GameObject* list = Menu().languageDropdown->list();
    ASSERT_NE(list, nullptr);
    engine::GameObject* german = nullptr;
    for (engine::Text* label : list->GetComponentsInChildren<engine::Text>())
        if (label->text == "Deutsch") german = &label->gameObject();
    ASSERT_NE(german, nullptr);
    Click(Centre(*german));
    RunFrames(3);
    ASSERT_NE(engine::FindObjectOfType<SettingsMenu>(), nullptr);

    EXPECT_EQ(engine::Localization::Instance().CurrentLanguage(), "de");
    EXPECT_EQ(store().LoadString(engine::Localization::kLanguageKey), "de");
    // The title was built again in German, with the settings still open.
    EXPECT_EQ(Caption("NewGameButton"), "Neues Spiel");
    ASSERT_TRUE(Menu().panel->activeInHierarchy());
    engine::GameObject* settingsTitle = OnScreen("SettingsMenu");
    ASSERT_NE(settingsTitle, nullptr);
    EXPECT_EQ(settingsTitle->GetComponentInChildren<engine::Text>()->text, "Einstellungen");
    // The button names the dialog it opens, in either language.
    EXPECT_EQ(Caption("SettingsButton"), "Einstellungen");
    EXPECT_EQ(codes[static_cast<size_t>(Menu().languageDropdown->value())], "de");
    // The loading screen, which outlives scenes, too.
    auto* loader = LevelManager::Instance->loadingScreen.Get();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->GetComponentInChildren<engine::Text>(true)->text,
              LocalizationHelper::GetLocalizedText("loading_txt"));
    EXPECT_NE(loader->GetComponentInChildren<engine::Text>(true)->text, "Loading...");

    // A battle card of the next battle speaks German as well.
    OpenGameScene("Main");
    engine::GameObject* title = engine::World::Instance().Find("CardManager");
    ASSERT_NE(title, nullptr);
    engine::GameObject* card = Child(*title, "Title");
    ASSERT_NE(card, nullptr);
    auto* label = card->GetComponent<engine::TextRenderer>();
    ASSERT_NE(label, nullptr);
    const std::string shown = label->text;
    EXPECT_FALSE(shown.empty());
    // The starting decks' cards all read differently in English.
    engine::Localization::Instance().SetCurrentLanguage("en");
    for (const char* english : {"Strike", "Twin Blade", "Defend", "Focus", "Poison Dart"})
        EXPECT_NE(shown, english);
}

TEST_F(Settings, TheExitsLeaveForTheTitleOrTheDesktop) {
    LoadScene("Title");
    OpenSettings();
    BattleData::battleStarted = true;
    Click(Centre(*OnScreen("MainMenuButton")));
    EXPECT_FALSE(BattleData::battleStarted);  // the map opens no rewards for a battle left here
    EXPECT_TRUE(LevelManager::Instance->isLoading);
    for (int i = 0; i < 240 && LevelManager::Instance->isLoading; ++i) RunFrames(1);
    EXPECT_EQ(engine::SceneManager::Instance().ActiveSceneName(), "Title");
    OpenSettings();
    Click(Centre(*OnScreen("ExitButton")));
    EXPECT_TRUE(app->quitRequested());
}

}  // namespace
