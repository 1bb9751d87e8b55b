// The run-end screen: its row of enhancer icons, its texts and its button.
#include "run/run_finished_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "core/level_manager.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "scenes/shared_objects.h"
#include "support/app_fixture.h"

namespace {

using engine::GameObject;

// Named as the suite; the component is ::RunFinishedCanvas in here.
class RunFinishedCanvas : public testing_support::AppFixture {
protected:
    // A bare screen: the row (at half scale, already holding two icons placed
    // in the scene) and the two labels.
    void BuildScreen() {
        auto& root = GameObject::Create("RunFinishedCanvas");
        engine::RectTransform::Of(root);
        screen = &root.AddComponent<::RunFinishedCanvas>();
        auto& rowObject = GameObject::Create("EnhancerRow", &root.transform());
        row = &engine::RectTransform::Of(rowObject);
        rowObject.AddComponent<engine::HorizontalLayoutGroup>();
        rowObject.transform().SetLocalScale({0.5f, 0.5f, 1});
        for (const char* name : {"SceneIconA", "SceneIconB"})
            GameObject::Create(name, &rowObject.transform())
                .AddComponent<engine::UiImage>()
                .SetSprite("x");
        screen->enhancerParent = row;
        screen->statsText =
            &GameObject::Create("Stats", &root.transform()).AddComponent<engine::Text>();
        screen->unlockText =
            &GameObject::Create("Unlock", &root.transform()).AddComponent<engine::Text>();
        RunFrames(1);
    }

    // The sprite names of the row's icons, in sibling order; "?" for a child
    // that is not an icon.
    std::vector<std::string> Icons() const {
        std::vector<std::string> out;
        for (engine::Transform* child : row->transform().children()) {
            auto* image = child->gameObject().GetComponent<engine::UiImage>();
            bool icon = child->gameObject().name() == "EnhancerIcon" && image &&
                        image->preserveAspect &&
                        child->gameObject().GetComponent<engine::RectTransform>();
            out.push_back(icon ? image->spriteName : "?");
        }
        return out;
    }

    ::RunFinishedCanvas* screen = nullptr;
    engine::RectTransform* row = nullptr;
};

TEST_F(RunFinishedCanvas, AnEmptyListLeavesTheRowEmptyEvenOfTheIconsPlacedInTheScene) {
    BuildScreen();
    screen->Init({}, "Play time: 00:10:00", "New squad unlocked!");
    RunFrames(1);
    EXPECT_EQ(row->transform().childCount(), 0);
    EXPECT_EQ(screen->statsText->text, "Play time: 00:10:00");
    EXPECT_EQ(screen->unlockText->text, "New squad unlocked!");
}

TEST_F(RunFinishedCanvas, ASecondInitReplacesTheTextsAndTheIconsAndNeverAddsToThem) {
    BuildScreen();
    screen->Init({"enhancer_a", "enhancer_b", "enhancer_c"}, "first", "first unlock");
    RunFrames(1);
    EXPECT_EQ(Icons(), (std::vector<std::string>{"enhancer_a", "enhancer_b", "enhancer_c"}));
    // Each icon takes the row's scale: its own local scale stays 1.
    for (engine::Transform* child : row->transform().children()) {
        EXPECT_FLOAT_EQ(child->localScale().x, 1);
        EXPECT_FLOAT_EQ(child->lossyScale().x, 0.5f);
    }

    screen->Init({"enhancer_c", "enhancer_a"}, "second", "");
    RunFrames(1);
    EXPECT_EQ(Icons(), (std::vector<std::string>{"enhancer_c", "enhancer_a"}));
    EXPECT_EQ(screen->statsText->text, "second");
    EXPECT_EQ(screen->unlockText->text, "");

    // Twice in one frame: still one set of icons once the frame ends.
    screen->Init({"enhancer_b"}, "third", "");
    screen->Init({"enhancer_b"}, "third", "");
    RunFrames(1);
    EXPECT_EQ(Icons(), (std::vector<std::string>{"enhancer_b"}));
}

// The screen as the battle scene holds it, its button pressed twice while the
// first load toward the title runs.
TEST_F(RunFinishedCanvas, ItsButtonPressedTwiceDuringTheLoadChangesTheSceneOnce) {
    OpenGameScene("Main");
    // Count the title's builds; it is otherwise the app's usual title scene.
    int titleBuilds = 0;
    engine::SceneManager::Instance().Register("Title", [&titleBuilds] {
        ++titleBuilds;
        scenes::AddAppManagers();
        scenes::AddCamera();
    });
    ASSERT_NE(GameManager::Instance, nullptr);
    ASSERT_TRUE(GameManager::Instance->runFinishedCanvas);
    GameObject& screen = *GameManager::Instance->runFinishedCanvas;
    screen.SetActive(true);
    RunFrames(1);
    auto buttons = screen.GetComponentsInChildren<engine::Button>();
    ASSERT_EQ(buttons.size(), 1u);
    engine::Rect r = engine::RectTransform::Of(buttons[0]->gameObject()).GetScreenRect();
    engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};

    Click(centre);
    ASSERT_TRUE(LevelManager::Instance->isLoading) << "the button started no load";
    Click(centre);
    for (int i = 0; i < 300 && LevelManager::Instance->isLoading; ++i) RunFrames(1);
    RunFor(0.5f);
    EXPECT_EQ(engine::SceneManager::Instance().ActiveSceneName(), "Title");
    EXPECT_EQ(titleBuilds, 1);
}

}  // namespace
