// The title's Help button opens the tutorial pages; their tabs, arrows and
// close button answer the pointer, and the title waits under them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/const_keys.h"
#include "core/game_instance.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "support/app_fixture.h"
#include "support/object_lookup.h"

namespace {

using engine::GameObject;
using testing_support::Centre;
using testing_support::Child;

class TitleHelp : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        OpenGameScene("Title");
        for (int i = 0; i < 300 && GameInstance::Instance->loadingScreen->activeInHierarchy(); ++i)
            RunFrames(1);
        GameObject* canvas = engine::World::Instance().Find("TitleCanvas");
        ASSERT_NE(canvas, nullptr);
        help = Child(*canvas, "HelpPages");
        ASSERT_NE(help, nullptr);
    }
    GameObject& Find(const char* name) {
        GameObject* g = Child(*help, name);
        EXPECT_NE(g, nullptr) << name;
        return g ? *g : *help;
    }
    // The pages shown, by number.
    std::vector<int> Shown() {
        std::vector<int> shown;
        for (int i = 0; i < 3; ++i)
            if (Find(("Page" + std::to_string(i)).c_str()).activeSelf()) shown.push_back(i);
        return shown;
    }
    void Press(GameObject& g) {
        Click(Centre(g));
        RunFor(0.3f);
    }
    GameObject* help = nullptr;
};

TEST_F(TitleHelp, TheHelpButtonOpensThePagesWhoseTabsArrowsAndCloseAnswerThePointer) {
    EXPECT_FALSE(help->activeInHierarchy());
    GameObject* button = engine::World::Instance().Find("HelpButton");
    ASSERT_NE(button, nullptr);
    Press(*button);
    ASSERT_TRUE(help->activeInHierarchy());
    EXPECT_EQ(Shown(), std::vector<int>{0});

    // The title's own buttons lie under the pages and take no click.
    GameObject* newGame = engine::World::Instance().Find("NewGameButton");
    ASSERT_NE(newGame, nullptr);
    GameObject* hit = engine::EventSystem::Instance().RaycastTop(Centre(*newGame));
    EXPECT_TRUE(hit && hit->transform().IsChildOf(help->transform()));

    struct Step {
        const char* press;
        int shown;
    };
    const Step steps[] = {
        {"PreviousButton", 2}, {"NextButton", 0},
        {"NextButton", 1},     {"Tab_tutorial_tab_inventory", 2},
        {"NextButton", 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.press);
        Press(Find(s.press));
        EXPECT_EQ(Shown(), std::vector<int>{s.shown});
    }

    Press(Find("CloseButton"));
    EXPECT_FALSE(help->activeInHierarchy());
    // The title's help is not the battle's first visit: that still shows it.
    EXPECT_FALSE(store().HasKey(ConstKeys::HAS_TUTORIAL_SHOWN));
    Press(*button);
    EXPECT_TRUE(help->activeInHierarchy());
}

}  // namespace
