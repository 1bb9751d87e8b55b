// The scenes through the pointer: New Game, the squad's Start, a battle node
// of the map, whose help pages and then battle Escape leaves; each change goes through
// the loader, and the content loads behind its loading screen.
#include <gtest/gtest.h>

#include <utility>

#include "battle/game_manager.h"
#include "core/game_instance.h"
#include "core/level_manager.h"
#include "engine/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "scenes/map_kit.h"
#include "support/app_fixture.h"

namespace {

class SceneFlow : public testing_support::AppFixture {
protected:
    engine::Vec2 CentreOf(const std::string& objectName) {
        engine::GameObject* g = engine::World::Instance().Find(objectName);
        EXPECT_NE(g, nullptr) << objectName;
        if (!g) return {};
        engine::Rect r = engine::RectTransform::Of(*g).GetScreenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    std::string Scene() const { return engine::SceneManager::Instance().ActiveSceneName(); }
};

TEST_F(SceneFlow, ClickingThroughTheScenesReachesTheBattleAndEscapeLeavesIt) {
    RegisterGameScenes();
    LoadScene("Title");
    ASSERT_NE(GameInstance::Instance, nullptr);
    ASSERT_TRUE(GameInstance::Instance->IsDataLoaded);
    // The squad choice leaves through Start, enabled once the chosen level
    // shows; on the map, a node of the first layer: all of them are battles.
    const char* steps[] = {"NewGameButton", "StartButton", "MapNode"};
    const char* scenes[] = {"Selection", "Map", "Main"};
    for (int i = 0; i < 3; ++i) {
        const char* next = scenes[i];
        RunFor(0.6f);
        Click(std::string(steps[i]) == "MapNode" ? map_kit::ScreenOf(*map_kit::Node(1, 0))
                                                 : CentreOf(steps[i]));
        if (std::string(next) == "Main") RunFor(0.25f);  // the squad walks there first
        ASSERT_TRUE(LevelManager::Instance->isLoading)
            << "the click started no load toward " << next;
        for (int f = 0; f < 300 && LevelManager::Instance->isLoading; ++f) RunFrames(1);
        EXPECT_EQ(Scene(), next);
    }
    // The first battle opens under its help pages: Escape closes them first.
    ASSERT_TRUE(GameManager::Instance && GameManager::Instance->TutorialOpen());
    PressKey(engine::Key::Escape);
    RunFrames(3);
    EXPECT_EQ(Scene(), "Main");
    EXPECT_FALSE(GameManager::Instance->TutorialOpen());
    PressKey(engine::Key::Escape);
    RunFrames(3);
    EXPECT_EQ(Scene(), "Map");
    // The app-wide managers stayed single across the loads.
    EXPECT_EQ(engine::FindObjectsOfType<GameInstance>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<LevelManager>().size(), 1u);
}

TEST_F(SceneFlow, TheFirstSceneTakesAClickFromItsFirstFrame) {
    RegisterGameScenes();
    engine::SceneManager::Instance().LoadScene("Title");
    RunFrames(1);
    ASSERT_NE(GameInstance::Instance, nullptr);
    EXPECT_TRUE(GameInstance::Instance->IsDataLoaded);
    auto screen = GameInstance::Instance->loadingScreen;
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->activeInHierarchy());
    Click(CentreOf("NewGameButton"));
    EXPECT_TRUE(LevelManager::Instance->isLoading);
}

TEST_F(SceneFlow, TheContentLoadingScreenBlocksTheSceneBehindIt) {
    RegisterGameScenes();
    LoadScene("Title");
    auto screen = GameInstance::Instance->loadingScreen;
    ASSERT_TRUE(screen);
    screen->SetActive(true);  // as while a catalogue is still delivering
    Click(CentreOf("NewGameButton"));
    EXPECT_FALSE(LevelManager::Instance->isLoading);
    screen->SetActive(false);
    Click(CentreOf("NewGameButton"));
    EXPECT_TRUE(LevelManager::Instance->isLoading);
}

}  // namespace

namespace {

class SceneFlowDirect : public testing_support::AppFixture {};

TEST_F(SceneFlowDirect, OpeningALaterSceneFirstLoadsTheContentThroughTheBootScene) {
    OpenGameScene("Main");
    EXPECT_EQ(engine::SceneManager::Instance().ActiveSceneName(), "Main");
    ASSERT_NE(GameInstance::Instance, nullptr);
    EXPECT_TRUE(GameInstance::Instance->IsDataLoaded);
    EXPECT_FALSE(GameInstance::Instance->CardDataList.empty());
    EXPECT_EQ(engine::FindObjectsOfType<GameInstance>().size(), 1u);
}

}  // namespace
