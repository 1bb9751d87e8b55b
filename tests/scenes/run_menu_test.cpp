// The menu during a run, through the pointer and the keys: its button on the
// map and in the battle, Resume, Main Menu, Quit, the battle waiting under it,
// and Escape closing the overlay on top before it means anything else.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/enemy.h"
#include "battle/enemy_manager.h"
#include "battle/flow_manager.h"
#include "battle/game_manager.h"
#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/dialog_box.h"
#include "core/level_manager.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/time.h"
#include "engine/ui/toggle.h"
#include "engine/world.h"
#include "run/inventory_manager.h"
#include "run/map_canvas.h"
#include "run/rewards_manager.h"
#include "run/run_menu.h"
#include "run/settings_menu.h"
#include "scenes/map_kit.h"
#include "screens/screen_fixture.h"
#include "support/object_lookup.h"
#include "overlays/long_click_tooltip_manager.h"

namespace {

using map_kit::ActiveScene;

class RunMenuScenes : public ScreenFixture {
public:
    RunMenu& Menu() { return *engine::FindObjectOfType<RunMenu>(); }
    bool MenuOpen() { return Menu().IsOpen(); }
    void Press(const std::string& name) {
        engine::GameObject* g = engine::World::Instance().Find(name);
        ASSERT_NE(g, nullptr) << name;
        ASSERT_TRUE(g->activeInHierarchy()) << name;
        Click(testing_support::Centre(*g));
        RunFor(0.1f);
    }
    void Escape() {
        PressKey(engine::Key::Escape);
        RunFrames(2);
    }
    void OpenMap() {
        map_kit::SaveFreshRun(Store());
        Open("Map");
        RunFor(2.5f);  // the act's title has faded
    }
    void WaitForLoad() {
        for (int i = 0; i < 400 && LevelManager::Instance->isLoading; ++i) RunFrames(1);
    }
};

TEST_F(RunMenuScenes, OnTheMapTheButtonAndEscapeOpenItResumeClosesItAndTheMapWaitsUnderIt) {
    OpenMap();
    ASSERT_FALSE(MenuOpen());
    Press("MenuButton");
    ASSERT_TRUE(MenuOpen());
    // A node clicked through the menu's dim layer takes the squad nowhere.
    MapNode* before = map_kit::Squad()->currentNode.Get();
    Click(map_kit::ScreenOf(*map_kit::Node(1, 0)));
    RunFor(1);
    EXPECT_EQ(map_kit::Squad()->currentNode.Get(), before);
    EXPECT_FALSE(LevelManager::Instance->isLoading);
    Press("ResumeButton");
    EXPECT_FALSE(MenuOpen());

    // Escape with nothing open opens it, the next one closes it.
    Escape();
    EXPECT_TRUE(MenuOpen());
    Escape();
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(ActiveScene(), "Map");
}

TEST_F(RunMenuScenes, InTheBattleTheButtonOpensItAndNoTurnMovesUntilResume) {
    OpenBattle();
    const int turn = FlowManager::Instance->TurnCount;
    Press("EndTurnButton");
    Press("MenuButton");
    ASSERT_TRUE(MenuOpen());
    RunFor(20);
    EXPECT_EQ(FlowManager::Instance->TurnCount, turn) << "the enemies acted under the menu";
    // Escape closes the menu and leaves the battle where it is.
    Escape();
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(ActiveScene(), "Main");
    RunFor(20);
    EXPECT_EQ(FlowManager::Instance->TurnCount, turn + 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // Without an overlay, Escape still leaves the battle for the map.
    Escape();
    WaitForLoad();
    RunFrames(3);
    EXPECT_EQ(ActiveScene(), "Map");
}

TEST_F(RunMenuScenes, MainMenuFromTheBattleReachesTheTitleAndTheNextMapOpensNoRewards) {
    map_kit::SaveFreshRun(Store());
    BattleData::battleStarted = true;  // entered from the map
    OpenBattle();
    Press("MenuButton");
    Press("MainMenuButton");
    WaitForLoad();
    ASSERT_EQ(ActiveScene(), "Title");
    EXPECT_FALSE(BattleData::battleStarted);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the battle's pause outlived it";

    Open("Map");
    RunFor(1.5f);
    ASSERT_NE(RewardsManager::Instance, nullptr);
    EXPECT_FALSE(RewardsManager::Instance->rewardsCanvas->activeSelf());
}

class QuitFrom : public RunMenuScenes, public testing::WithParamInterface<bool> {};

TEST_P(QuitFrom, TheMenusQuitEndsTheApp) {
    if (GetParam())
        OpenBattle();
    else
        OpenMap();
    Press("MenuButton");
    ASSERT_FALSE(app->quitRequested());
    Press("ExitButton");
    EXPECT_TRUE(app->quitRequested());
}

INSTANTIATE_TEST_SUITE_P(MapAndBattle, QuitFrom, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Battle" : "Map");
                         });

// F11 and Alt+Enter switch full screen from a screen, as the settings' toggle
// does: saved, and the open settings show it. Enter alone does nothing.
TEST_F(RunMenuScenes, F11AndAltEnterSwitchFullScreenAndTheOpenSettingsShowIt) {
    OpenMap();
    Press("MenuButton");
    const engine::Toggle& toggle = *engine::FindObjectOfType<SettingsMenu>()->fullScreenToggle;
    ASSERT_TRUE(toggle.isOn());  // a first start is full screen
    PressKey(engine::Key::F11);
    RunFrames(2);
    EXPECT_FALSE(Store().LoadBool(ConstKeys::FULLSCREEN, true));
    EXPECT_FALSE(toggle.isOn());

    PressKey(engine::Key::Return);
    RunFrames(2);
    EXPECT_FALSE(Store().LoadBool(ConstKeys::FULLSCREEN, true));
    engine::InputEvent alt;
    alt.type = engine::InputEvent::Type::Key;
    alt.key = engine::Key::Alt;
    alt.down = true;
    platform.Queue(alt, 0);
    PressKey(engine::Key::Return);
    alt.down = false;
    platform.Queue(alt, 2);  // let go after Enter
    RunFrames(3);
    EXPECT_TRUE(Store().LoadBool(ConstKeys::FULLSCREEN, false));
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(MenuOpen());
}

// Each overlay over its scene: Escape closes it, and nothing else happens.
struct OverEscape {
    const char* name;
    const char* scene;
    void (*open)(RunMenuScenes&);
    bool (*shown)();
};

bool InventoryShown() {
    return InventoryManager::Instance && InventoryManager::Instance->inventoryObj->activeSelf();
}
bool InfoPanelShown() {
    return LongClickTooltipManager::Instance && LongClickTooltipManager::Instance->IsShowing();
}
bool DialogShown() {
    return DialogBox::Instance && DialogBox::Instance->dialogObj->activeSelf() &&
           DialogBox::Instance->AwaitsPress();
}
bool HelpShown() {
    engine::GameObject* pages = engine::World::Instance().Find("HelpPages");
    if (!pages) pages = engine::World::Instance().Find("TutorialCanvas");
    return pages && pages->activeInHierarchy();
}

// A long press on the enemy leader, who carries a status to list.
void HoldOnEnemy(RunMenuScenes& f) {
    Enemy& enemy = *EnemyManager::Instance->enemies.front();
    enemy.AddStatusEffect(FlowManager::GetSkill(SkillData::SkillItem::Poison), 2);
    const engine::Vec2 body = engine::Camera::main()->WorldToScreenPoint(
        enemy.transform().position() + engine::Vec3{0, 1.2f, 0});
    f.Touch(body, true);
    f.Run(0.6f);
    f.Touch(body, false);
}

const OverEscape kOverlays[] = {
    {"MapInventory", "Map", [](RunMenuScenes& f) { f.Press("InventoryButton"); }, InventoryShown},
    {"BattleInventory", "Main", [](RunMenuScenes& f) { f.Press("InventoryButton"); },
     InventoryShown},
    {"InfoPanel", "Main", HoldOnEnemy, InfoPanelShown},
    {"BattleHelp", "Main", [](RunMenuScenes&) {}, HelpShown},
    {"TitleHelp", "Title", [](RunMenuScenes& f) { f.Press("HelpButton"); }, HelpShown},
    {"NewGameDialog", "Title", [](RunMenuScenes& f) { f.Press("NewGameButton"); }, DialogShown},
    {"TitleSettings", "Title", [](RunMenuScenes& f) { f.Press("SettingsButton"); },
     [] {
         auto* settings = engine::FindObjectOfType<SettingsMenu>();
         return settings && settings->panel->activeInHierarchy();
     }},
};

void PrintTo(const OverEscape& c, std::ostream* os) { *os << c.name; }

class EscapeOver : public RunMenuScenes, public testing::WithParamInterface<OverEscape> {};

TEST_P(EscapeOver, ClosesTheOverlayAndDoesNothingElse) {
    const OverEscape& c = GetParam();
    const std::string scene = c.scene;
    if (scene == "Map") {
        OpenMap();
    } else if (scene == "Main") {
        OpenBattle(/*tutorial=*/std::string(c.name) == "BattleHelp");
    } else {
        Store().Save(ConstKeys::RUN_STARTED, true);  // New Game asks first
        Open("Title");
        RunFor(0.5f);
    }
    c.open(*this);
    ASSERT_TRUE(c.shown()) << c.name << " did not open";
    Escape();
    RunFor(0.6f);  // the slide or shrink away
    EXPECT_FALSE(c.shown());
    EXPECT_FALSE(engine::FindObjectOfType<RunMenu>() && MenuOpen()) << "the press opened the menu too";
    EXPECT_FALSE(LevelManager::Instance->isLoading) << "the press left the scene too";
    EXPECT_EQ(ActiveScene(), scene);
}

INSTANTIATE_TEST_SUITE_P(Each, EscapeOver, testing::ValuesIn(kOverlays),
                         [](const testing::TestParamInfo<OverEscape>& info) {
                             return std::string(info.param.name);
                         });

// Overlays on overlays in the battle: one press closes one, the last opened
// first, and only then does Escape leave for the map.
TEST_F(RunMenuScenes, EachEscapeClosesTheTopOverlayThenTheBattleLeaves) {
    OpenBattle();
    Press("InventoryButton");
    Enemy& enemy = *EnemyManager::Instance->enemies.front();
    enemy.AddStatusEffect(FlowManager::GetSkill(SkillData::SkillItem::Poison), 2);
    LongClickTooltipManager::Instance->ShowTooltipPanel(enemy.gameObject());
    RunFor(0.5f);
    ASSERT_TRUE(InventoryShown());
    ASSERT_TRUE(InfoPanelShown());

    Escape();
    RunFor(0.6f);
    EXPECT_FALSE(InfoPanelShown());
    EXPECT_TRUE(InventoryShown());
    Escape();
    EXPECT_FALSE(InventoryShown());
    EXPECT_EQ(ActiveScene(), "Main");
    EXPECT_FALSE(LevelManager::Instance->isLoading);
    Escape();
    WaitForLoad();
    RunFrames(3);
    EXPECT_EQ(ActiveScene(), "Map");
}

}  // namespace
