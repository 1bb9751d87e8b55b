// The yes/no dialog through the pointer: its texts, the action of the button
// pressed, the pop-in and the shrink, and one action per show.
#include "core/dialog_box.h"

#include <gtest/gtest.h>

#include "core/level_manager.h"
#include "engine/world.h"
#include "support/app_fixture.h"
#include "support/object_lookup.h"

namespace {

using testing_support::Centre;
using testing_support::Child;

class DialogBoxTest : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RegisterGameScenes();
        LoadScene("Title");
        ASSERT_NE(DialogBox::Instance, nullptr);
        dialog = DialogBox::Instance;
    }
    engine::GameObject& Panel() { return *dialog->dialogObj; }
    void Press(const char* button) { Click(Centre(*Child(Panel(), button))); }
    void Show(std::function<void()> yes, std::function<void()> no) {
        dialog->ShowLocalized("new_game", "new_game_info", "yes_txt", std::move(yes), "no_txt",
                              std::move(no));
        RunFor(DialogBox::kShowSeconds + 0.05f);
    }
    DialogBox* dialog = nullptr;
};

TEST_F(DialogBoxTest, ShowsItsTermsPopsInAndRunsThePressedButtonsActionOnce) {
    EXPECT_FALSE(Panel().activeInHierarchy());
    int yes = 0, no = 0;
    dialog->ShowLocalized(
        "new_game", "new_game_info", "yes_txt", [&] { ++yes; }, "no_txt", [&] { ++no; });
    EXPECT_TRUE(Panel().activeInHierarchy());
    EXPECT_EQ(Panel().transform().localScale().x, 0);  // grows from nothing
    RunFor(DialogBox::kShowSeconds + 0.05f);
    EXPECT_FLOAT_EQ(Panel().transform().localScale().x, 1);
    EXPECT_EQ(dialog->titleText->text, "New Game");
    EXPECT_EQ(dialog->messageText->text, "Start a new game? Your current run will be lost.");
    EXPECT_EQ(dialog->positiveButtonText->text, "Yes");
    EXPECT_EQ(dialog->negativeButtonText->text, "No");

    Press("PositiveButton");
    EXPECT_EQ(yes, 1);
    // A second press while the panel shrinks runs nothing more.
    dialog->positiveButton->onClick.Invoke();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    RunFor(DialogBox::kCloseSeconds + 0.05f);
    EXPECT_FALSE(Panel().activeInHierarchy());
}

TEST_F(DialogBoxTest, ASecondShowReplacesTheActionsAndAShowWithoutActionsOnlyCloses) {
    int first = 0, second = 0;
    Show([&] { ++first; }, [&] { ++first; });
    Show([&] { ++second; }, {});
    Press("PositiveButton");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    RunFor(0.3f);

    Show({}, {});
    Press("NegativeButton");
    RunFor(DialogBox::kCloseSeconds + 0.05f);
    EXPECT_FALSE(Panel().activeInHierarchy());
    EXPECT_EQ(first + second, 1);
}

TEST_F(DialogBoxTest, AShowWhileClosingKeepsThePanelUp) {
    Show({}, {});
    Press("NegativeButton");
    RunFor(DialogBox::kCloseSeconds / 2);
    int yes = 0;
    Show([&] { ++yes; }, {});
    RunFor(1);
    // The old shrink was stopped: it neither hid the panel nor left it small.
    ASSERT_TRUE(Panel().activeInHierarchy());
    EXPECT_FLOAT_EQ(Panel().transform().localScale().x, 1);
    Press("PositiveButton");
    EXPECT_EQ(yes, 1);
}

TEST_F(DialogBoxTest, TheDialogCoversTheScreenBehindIt) {
    Show({}, {});
    // The title's buttons lie under the dialog: a click there reaches the
    // dialog, not the button (Quit would end the app, New Game start a load).
    for (const char* button : {"NewGameButton", "QuitButton"}) {
        engine::GameObject* behind = engine::World::Instance().Find(button);
        ASSERT_NE(behind, nullptr);
        Click(Centre(*behind));
    }
    EXPECT_TRUE(dialog->AwaitsPress());
    EXPECT_FALSE(LevelManager::Instance->isLoading);
    EXPECT_FALSE(app->quitRequested());
}

}  // namespace
