// The battle scene's outcome screens as the scene builds and wires them: the
// game-over panel, the run-end screen, the tutorial panel and the backdrops.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/dice.h"
#include "battle/dice_manager.h"
#include "battle/flow_manager.h"
#include "battle/game_manager.h"
#include "battle/gameover_screen.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "core/battle_data.h"
#include "core/enhancer_data.h"
#include "core/game_instance.h"
#include "core/level_manager.h"
#include "core/localization_helper.h"
#include "engine/camera.h"
#include "engine/event_system.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/render/font_metrics.h"
#include "engine/scene_manager.h"
#include "engine/sdl/sdl_font_metrics.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/world.h"
#include "run/run_finished_canvas.h"
#include "support/app_fixture.h"
#include "support/object_lookup.h"

namespace {

using engine::GameObject;

using testing_support::Centre;
using testing_support::Child;

// Tests write the save keys first and open the battle second, then call the manager's own Gameover
// or GameWon rather than play a battle to its end. What is checked is therefore the scene's
// wiring: which panel comes up, what its labels hold and what a click reaches.
class OutcomePanels : public testing_support::AppFixture {
protected:
    // Read afresh on each call, so that a test which loads "Main" again does not go on with a
    // manager taken before the load.
    GameManager& Manager() { return *GameManager::Instance; }
    void OpenBattle() {
        OpenGameScene("Main");
        ASSERT_NE(GameManager::Instance, nullptr);
        // The list holds addresses, so the loop looks at the manager's own fields. Checking them
        // here matters because Shown answers false for an unset reference, and the many "not
        // shown" checks would then pass for a panel that was never wired.
        for (auto* ref : {&Manager().gameoverScreen, &Manager().runFinishedCanvas,
                          &Manager().victoryScreen, &Manager().tutorialCanvas})
            ASSERT_TRUE(*ref) << "a screen is not wired into the outcome keeper";
        RunFor(1.0f);  // the battle sets itself up
    }
    // Asks for the state in the hierarchy: a panel that is switched on under a parent that is off
    // counts as hidden. An unset reference counts as hidden too.
    bool Shown(const engine::Ref<GameObject>& g) const { return g && g->activeInHierarchy(); }
    // The last boss of the last map, with two enhancers collected.
    void PrepareLastBoss() {
        // Runs count from zero, so 2 goes with the third of the three backdrops, the one at index
        // 2.
        store().Save("CurrentRun", 2);
        store().SaveEnumList("BattleDataEnhancersCollected",
                             {static_cast<int>(EnhancerData::EnhancerItem::LuckyTrinket),
                              static_cast<int>(EnhancerData::EnhancerItem::FireflyCharm)});
        // This is a static, not a saved key, so it is set directly, and it has to be set before
        // the scene opens.
        BattleData::currentBattle = BattleData::BATTLE_BOSS;
    }
};

TEST_F(OutcomePanels, ADefeatShowsTheGameoverPanelWithEveryFigureAndItsButtonLeadsToTheTitle) {
    // With the tutorial marked as seen it stays down, and the battle is free to run.
    store().Save("HasTutorialShown", true);
    // The three seeded figures differ from each other, so a label wired to the wrong figure shows
    // up: 7 in the place of 31 fails.
    store().Save("BattleDataEnemiesKilled", 7);
    store().Save("BattleDataCoinsCollected", 55);
    store().Save("BattleDataDamageDealt", 31);
    OpenBattle();
    EXPECT_FALSE(Shown(Manager().gameoverScreen));
    Manager().Gameover();
    RunFrames(2);

    ASSERT_TRUE(Shown(Manager().gameoverScreen));
    EXPECT_FALSE(Shown(Manager().runFinishedCanvas));
    EXPECT_FALSE(Shown(Manager().victoryScreen));
    EXPECT_FALSE(Shown(Manager().tutorialCanvas));
    GameObject& panel = *Manager().gameoverScreen;
    auto* screen = panel.GetComponent<GameoverScreen>();
    ASSERT_NE(screen, nullptr);
    const engine::Ref<engine::Text>* labels[] = {
        &screen->timePlayedTxt,  &screen->ascensionTxt,      &screen->enemiesKilledTxt,
        &screen->damageDealtTxt, &screen->damageReceivedTxt, &screen->cardsCollectedTxt,
        &screen->diceUsedTxt,    &screen->coinsCollectedTxt};
    for (const auto* label : labels) {
        // Fatal, because the lines below go through the reference. The figures that were not
        // seeded, such as the time played, are only required to show something.
        ASSERT_TRUE(*label);
        EXPECT_TRUE((*label)->gameObject().activeInHierarchy());
        EXPECT_FALSE((*label)->text.empty())
            << (*label)->gameObject().transform().parent()->gameObject().name();
    }
    EXPECT_EQ(screen->enemiesKilledTxt->text, "7");
    EXPECT_EQ(screen->damageDealtTxt->text, "31");
    EXPECT_EQ(screen->coinsCollectedTxt->text, "55");
    // Each value sits in its own row beside its caption.
    for (const auto* label : labels) {
        // The caption is a sibling of the value: up to the row, then down by name.
        GameObject* caption =
            Child((*label)->gameObject().transform().parent()->gameObject(), "Caption");
        ASSERT_NE(caption, nullptr);
        std::string text = caption->GetComponent<engine::Text>()->text;
        EXPECT_FALSE(text.empty());
        // A search pinned to position 0 is a "starts with" test. A caption still showing a raw key
        // such as "stat_x" gives 0 and fails, while a translated one gives npos.
        EXPECT_EQ(text.rfind("stat_", 0), std::string::npos) << "untranslated caption " << text;
    }
    GameObject* title = Child(panel, "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->text,
              LocalizationHelper::GetLocalizedText("game_over"));
    // The comparison above would also hold if the lookup handed the key back unchanged, so the raw
    // key is ruled out separately.
    EXPECT_NE(title->GetComponent<engine::Text>()->text, "game_over");

    // The board behind the panel takes no clicks; the panel's button does.
    GameObject* button = Child(panel, "MainMenuButton");
    ASSERT_NE(button, nullptr);
    Click(Centre(*button));
    // Asserted before the wait: if the click had started no load, the loop would end at once and
    // the scene name would be compared for nothing.
    ASSERT_TRUE(LevelManager::Instance->isLoading);
    // The limit of 300 frames turns a load that never ends into a failed check instead of a hang.
    for (int i = 0; i < 300 && LevelManager::Instance->isLoading; ++i) RunFrames(1);
    EXPECT_EQ(engine::SceneManager::Instance().ActiveSceneName(), "Title");
}

TEST_F(OutcomePanels, WinningTheLastBossShowsTheRunEndScreenOverTheLastMapsBackdrop) {
    store().Save("HasTutorialShown", true);
    PrepareLastBoss();
    OpenBattle();
    ASSERT_EQ(Manager().backgrounds.size(), 3u);
    // Exactly one backdrop may show: the comparison expects false, false, true for indexes 0, 1
    // and 2.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Shown(Manager().backgrounds[i]), i == 2) << "background " << i;

    Manager().GameWon();
    RunFrames(2);
    ASSERT_TRUE(Shown(Manager().runFinishedCanvas));
    EXPECT_FALSE(Shown(Manager().gameoverScreen));
    auto* screen = Manager().runFinishedCanvas->GetComponent<RunFinishedCanvas>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->statsText && screen->unlockText && screen->enhancerParent);
    const std::string& stats = screen->statsText->text;
    // Seven line breaks part eight lines, as many as the figures that EndGameStats takes.
    EXPECT_EQ(std::count(stats.begin(), stats.end(), '\n'), 7) << stats;
    EXPECT_FALSE(screen->unlockText->text.empty());  // a first win unlocks something

    // One icon per collected enhancer, in catalogue order.
    std::vector<std::string> expected;
    // Walking the catalogue gives the expected icons in its order, whatever order the two were
    // saved in.
    for (const auto& e : GameInstance::Instance->EnhancerDataList)
        if (e->enhancerItem == EnhancerData::EnhancerItem::LuckyTrinket ||
            e->enhancerItem == EnhancerData::EnhancerItem::FireflyCharm)
            expected.push_back(e->enhancerIcon);
    // Guards the comparison below: if the catalogue lacked one of the two, a screen that also left
    // it out would still match.
    ASSERT_EQ(expected.size(), 2u);
    std::vector<std::string> shown;
    for (engine::Transform* t : screen->enhancerParent->transform().children()) {
        EXPECT_EQ(t->gameObject().name(), "EnhancerIcon");
        EXPECT_TRUE(t->gameObject().activeInHierarchy());
        shown.push_back(t->gameObject().GetComponent<engine::UiImage>()->spriteName);
    }
    // Comparing whole lists checks number, order and sprite together, so a doubled or stray icon
    // fails as well.
    EXPECT_EQ(shown, expected);
}

// The tutorial is up at the first battle and holds the battle under it: no
// die is rolled, no turn starts, and the board takes no pointer, on a wide and
// a 4:3 screen. Closed, the battle starts, nothing is blocked, and it stays away.
TEST_F(OutcomePanels, TheTutorialHoldsTheBattleUntilItsCloseButtonHidesItForGood) {
    // The size is put back in a destructor so that it also happens when a fatal assertion leaves
    // the test early; otherwise later tests would run at 1024x768.
    struct RestoreScreen {
        ~RestoreScreen() { engine::Screen::SetSize(1280, 720); }
    } restore;
    // The raycast takes screen points while dice and leader stand in world space. The camera is
    // looked up on each call, since the scene is loaded more than once here.
    auto screenOf = [](const engine::Transform& t) {
        return engine::Camera::main()->WorldToScreenPoint(t.position());
    };
    const std::pair<int, int> sizes[] = {{1280, 720}, {1024, 768}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetSize(w, h);
        // The first size opens the battle and the second loads the scene again. The tutorial comes
        // up both times because nothing has closed it yet, and closing it is what saves the flag.
        if (GameManager::Instance)
            LoadScene("Main");
        else
            OpenBattle();
        RunFor(3);  // longer than a first roll and turn start take
        ASSERT_TRUE(Shown(Manager().tutorialCanvas));
        EXPECT_EQ(FlowManager::Instance->TurnCount, 0);
        EXPECT_TRUE(DiceManager::Instance->GetDice().empty());
        GameObject* endTurn = engine::World::Instance().Find("EndTurnButton");
        // A button that is missing and one that is inactive are both accepted here, as neither can
        // be pressed.
        EXPECT_FALSE(endTurn && endTurn->activeInHierarchy());
        // Where the dice will lie and where the leader stands (a swap's start).
        GameObject& tutorial = *Manager().tutorialCanvas;
        for (engine::Vec2 p : {screenOf(DiceManager::Instance->transform()),
                               screenOf(PlayerManager::Instance->GetLeader()->transform())}) {
            GameObject* hit = engine::EventSystem::Instance().RaycastTop(p);
            // It is not enough that the pointer misses the board: the topmost hit must lie inside
            // the tutorial, so a point that hits nothing at all fails too.
            EXPECT_TRUE(hit && hit->transform().IsChildOf(tutorial.transform()))
                << "the board takes the pointer at " << p.x << "," << p.y;
        }
    }

    // From here on the battle is the one loaded last, at 1024x768.
    GameObject* close = Child(*Manager().tutorialCanvas, "CloseButton");
    ASSERT_NE(close, nullptr);
    Click(Centre(*close));
    EXPECT_FALSE(Shown(Manager().tutorialCanvas));
    EXPECT_TRUE(store().LoadBool("HasTutorialShown"));
    RunFor(1);
    EXPECT_EQ(FlowManager::Instance->TurnCount, 1);
    // The turn-start sequence ends with End Turn playable.
    for (int i = 0; i < 600 && FlowManager::Instance->performingTurns(); ++i) RunFrames(1);
    const auto dice = DiceManager::Instance->GetDice();
    ASSERT_FALSE(dice.empty());
    for (Dice* d : dice) {
        // The hit has to belong to this very die, so one covered by the closed panel, or by
        // another die, fails.
        GameObject* hit = engine::EventSystem::Instance().RaycastTop(screenOf(d->transform()));
        EXPECT_TRUE(hit && hit->transform().IsChildOf(d->transform())) << "a die is covered";
    }
    GameObject* endTurn = engine::World::Instance().Find("EndTurnButton");
    ASSERT_TRUE(endTurn && endTurn->activeInHierarchy());
    Click(Centre(*endTurn));
    // The count moves from 1 to 2 only when the next turn starts, so everything between the two
    // turns has up to 1200 frames to play out.
    for (int i = 0; i < 60 * 20 && FlowManager::Instance->TurnCount < 2; ++i) RunFrames(1);
    EXPECT_EQ(FlowManager::Instance->TurnCount, 2) << "End Turn works once it is closed";

    LoadScene("Main");
    EXPECT_FALSE(Shown(Manager().tutorialCanvas));
    RunFor(2.5f);
    // The count is 1 again, not 3: the reloaded battle counts its own turns, and the first has
    // begun without a click.
    EXPECT_EQ(FlowManager::Instance->TurnCount, 1) << "a later battle starts at once";
}

// Every label of the four screens holds its text inside its own box, in both
// shipped languages, with long figures; measured with the game's real fonts.
TEST_F(OutcomePanels, EveryScreenTextFitsItsBoxInBothLanguages) {
    // The metrics are global to the process, so the destructor clears them even when an assertion
    // ends the test early.
    struct RealFonts {
        RealFonts() { engine::FontMetrics::Set(engine::SdlFontMetrics::Shared()); }
        ~RealFonts() { engine::FontMetrics::Set(nullptr); }
    } fonts;
    auto expectFits = [](GameObject& root) {
        for (engine::Text* t : root.GetComponentsInChildren<engine::Text>()) {
            if (t->text.empty()) continue;
            engine::Vec2 box = t->rectTransform().size();
            const engine::TextLayout& layout = t->layout();
            std::string where = root.name() + "/" + t->gameObject().name() + ": " + t->text;
            // One unit of slack absorbs rounding: a box 40 high accepts a layout of 41 but not one
            // of 41.5.
            EXPECT_LE(layout.height, box.y + 1) << where;
            EXPECT_LE(layout.width, box.x + 1) << where;
            // Breaking a long word can bring a text within its width, so a split word is a failure
            // of its own.
            EXPECT_FALSE(layout.splitWord) << where;
        }
    };
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        // Saved before the scene is opened or loaded; the assertion after the load confirms that
        // the language was taken up.
        store().Save(engine::Localization::kLanguageKey, language);
        // A first win of the run: both unlock lines.
        store().DeleteKey("CharacterDifficulties");
        PrepareLastBoss();
        // Replaces the two enhancers that PrepareLastBoss has just saved, so it has to come after
        // that call.
        store().SaveEnumList("BattleDataEnhancersCollected", {0, 1, 2});
        if (GameManager::Instance)
            LoadScene("Main");
        else
            OpenBattle();
        ASSERT_EQ(engine::Localization::Instance().CurrentLanguage(), language);
        GameManager& gm = Manager();
        gm.GameWon();
        auto* runEnd = gm.runFinishedCanvas->GetComponent<RunFinishedCanvas>();
        ASSERT_NE(runEnd, nullptr);
        // GameWon has already filled the screen with this run's small figures; they are
        // overwritten with long ones, the worst case for the boxes.
        runEnd->statsText->SetText(
            gm.EndGameStats("123:59:59", 2, 9999, 99999, 99999, 999, 9999, 99999));
        gm.gameoverScreen->GetComponent<GameoverScreen>()->Init("123:59:59", 2, 9999, 99999, 99999,
                                                                999, 9999, 99999);
        const engine::Ref<GameObject>* screens[] = {&gm.runFinishedCanvas, &gm.gameoverScreen,
                                                    &gm.tutorialCanvas, &gm.victoryScreen};
        // In play these screens do not come up together. All four are switched on at once, and one
        // frame runs before anything is measured.
        for (const auto* ref : screens) (*ref)->SetActive(true);
        RunFrames(1);
        for (const auto* ref : screens) expectFits(**ref);
    }
}

}  // namespace
