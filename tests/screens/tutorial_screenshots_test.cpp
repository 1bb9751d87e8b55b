// Pictures of the tutorial pages and of the title with its Help button (and
// what opens over the title) for the docs, written only when DICESQUAD_SCREENSHOT_DIR names a
// folder; every run still checks that the screens come up as pictured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle/game_manager.h"
#include "core/const_keys.h"
#include "core/game_instance.h"
#include "engine/game_object.h"
#include "engine/sdl/screenshot.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "run/settings_menu.h"
#include "run/title_manager.h"
#include "screens/screen_fixture.h"
#include "ui/radio_button_group.h"

namespace {

// Brings up one game screen per Shot, checks that the expected objects are active and passes the
// file name on to ShotForDocs. The size and language of the Shot prepare the fixture, and its kind
// picks the way to the screen: the battle tutorial opens a battle, while the other kinds go
// through the title and wait for its loading screen. The checks come before the picture, and the
// table at the end supplies the cases and their test names.
struct Shot {
    const char* file;
    int w, h;
    const char* language;
    enum Kind { BattleTutorial, TitleHelpMap, Title, TitleRun, NewGameDialog, Settings } kind;
};

class TutorialScreenshots : public ScreenFixture, public testing::WithParamInterface<Shot> {
protected:
    void OpenTitle() {
        Open("Title");
        // At most 300 frames of 1/60 s, so 5 seconds of game time. Running out of frames is not a
        // failure here; judging the screen is left to the caller's checks.
        for (int i = 0; i < 300 && GameInstance::Instance->loadingScreen->activeInHierarchy(); ++i)
            Run(1 / 60.0f);
    }
    bool Shown(const char* name) {
        engine::GameObject* g = engine::World::Instance().Find(name);
        // A name that Find does not know counts as not shown, so it fails an expectation instead
        // of crashing the test.
        return g && g->activeInHierarchy();
    }
};

TEST_P(TutorialScreenshots, ComeUpAsPictured) {
    const Shot& shot = GetParam();
    Prepare(shot.w, shot.h, shot.language);
    switch (shot.kind) {
        case Shot::BattleTutorial:
            OpenBattle(true);
            EXPECT_TRUE(GameManager::Instance->tutorialCanvas->activeInHierarchy());
            break;
        case Shot::TitleHelpMap: {
            OpenTitle();
            engine::World::Instance()
                .Find("HelpButton")
                ->GetComponent<engine::Button>()
                ->onClick.Invoke();
            Run(0.1f);
            auto* group = engine::FindObjectOfType<RadioButtonGroup>();
            // Ends the test when the click brought up no page group, so SelectNext is not called
            // on null and no picture is asked for.
            ASSERT_NE(group, nullptr);
            group->SelectNext();
            Run(0.3f);
            EXPECT_TRUE(Shown("HelpPages"));
            EXPECT_TRUE(Shown("Page1"));
            break;
        }
        case Shot::Title:
        case Shot::TitleRun:
        case Shot::NewGameDialog:
            // Saved before the title opens, because the flag decides whether a run can be
            // continued there: false for Title, true for TitleRun and NewGameDialog.
            Store().Save(ConstKeys::RUN_STARTED, shot.kind != Shot::Title);
            OpenTitle();
            EXPECT_TRUE(Shown("HelpButton"));
            // Checks absence as well as presence: title.png expects no ContinueButton,
            // title_run.png expects one.
            EXPECT_EQ(Shown("ContinueButton"), shot.kind != Shot::Title);
            if (shot.kind == Shot::NewGameDialog) {
                engine::FindObjectOfType<TitleManager>()->NewGameDialog();
                Run(0.5f);
            }
            break;
        case Shot::Settings:
            OpenTitle();
            engine::FindObjectOfType<SettingsMenu>()->Open();
            Run(0.1f);
            EXPECT_TRUE(Shown("SettingsMenu"));
            break;
    }
    // A failed EXPECT above does not stop the test, so this is still reached; a failed ASSERT in
    // this body is what skips it.
    ShotForDocs(shot.file);
}

INSTANTIATE_TEST_SUITE_P(
    Docs, TutorialScreenshots,
    testing::Values(Shot{"tutorial.png", 1280, 720, "en", Shot::BattleTutorial},
                    Shot{"tutorial_4x3.png", 1024, 768, "en", Shot::BattleTutorial},
                    Shot{"tutorial_de.png", 1280, 720, "de", Shot::BattleTutorial},
                    Shot{"tutorial_help_map.png", 1280, 720, "en", Shot::TitleHelpMap},
                    Shot{"tutorial_help_map_4x3_de.png", 1024, 768, "de", Shot::TitleHelpMap},
                    Shot{"title.png", 1280, 720, "en", Shot::Title},
                    Shot{"title_4x3.png", 1024, 768, "en", Shot::Title},
                    Shot{"title_de.png", 1280, 720, "de", Shot::Title},
                    Shot{"title_4x3_de.png", 1024, 768, "de", Shot::Title},
                    Shot{"title_run.png", 1280, 720, "en", Shot::TitleRun},
                    Shot{"title_run_4x3.png", 1024, 768, "en", Shot::TitleRun},
                    Shot{"title_run_de.png", 1280, 720, "de", Shot::TitleRun},
                    Shot{"title_run_4x3_de.png", 1024, 768, "de", Shot::TitleRun},
                    Shot{"new_game_dialog.png", 1280, 720, "en", Shot::NewGameDialog},
                    Shot{"new_game_dialog_4x3.png", 1024, 768, "en", Shot::NewGameDialog},
                    Shot{"new_game_dialog_de.png", 1280, 720, "de", Shot::NewGameDialog},
                    Shot{"new_game_dialog_4x3_de.png", 1024, 768, "de", Shot::NewGameDialog},
                    Shot{"settings.png", 1280, 720, "en", Shot::Settings},
                    Shot{"settings_4x3.png", 1024, 768, "en", Shot::Settings},
                    Shot{"settings_de.png", 1280, 720, "de", Shot::Settings},
                    Shot{"settings_4x3_de.png", 1024, 768, "de", Shot::Settings}),
    [](const testing::TestParamInfo<Shot>& info) {
        // GoogleTest takes only letters, digits and underscores in a test name, so the name is cut
        // at the dot: "title_4x3.png" becomes "title_4x3". The part before the dot must be unique
        // among the shots.
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

}  // namespace
