// The events screen over the map: which choices the squad can pay, what a
// choice gives and takes, one outcome per click over many showings, the
// elite battle an event starts, and a Treasure node reached with the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/game_instance.h"
#include "core/save_keys.h"
#include "engine/random.h"
#include "engine/save_store.h"
#include "engine/ui/button.h"
#include "run/event_manager.h"
#include "run/map_canvas.h"
#include "run/map_generator.h"
#include "run/map_layout.h"
#include "run/map_node.h"
#include "run/map_save_data.h"
#include "run/rewards_manager.h"
#include "run/shop_manager.h"
#include "scenes/event_kit.h"
#include "scenes/map_kit.h"
#include "support/app_fixture.h"
#include "support/object_lookup.h"
#include "ui/ui_mover.h"

namespace {

using testing_support::Centre;

// One event of three given choices, the only one the catalogue holds while
// a test runs.
class Events : public testing_support::AppFixture {
protected:
    // The run is saved before the map opens, since the map is built from the store. The shipped
    // events are kept afterwards, when GameInstance exists to be asked.
    void SetUp() override {
        AppFixture::SetUp();
        map_kit::SaveFreshRun(store());
        OpenGameScene("Map");
        RunFor(0.5f);
        ASSERT_NE(EventManager::Instance, nullptr);
        shipped_ = GameInstance::Instance->EventDataList;
    }
    // Puts the shipped events back before the base class takes the app down, while the
    // GameInstance check can still find it.
    void TearDown() override {
        if (GameInstance::Instance) GameInstance::Instance->EventDataList = shipped_;
        AppFixture::TearDown();
    }
    // Replaces the whole catalogue, so the random draw has a single event to pick. A choice left
    // at its default has an all-zero outcome and just leaves.
    void Only(Outcome a, Outcome b = {}, Outcome c = {}) {
        auto e = std::make_shared<GameEventSO>();
        e->name = e->eventTitle = "event_test";
        e->description = "event_test_desc";
        e->eventImage = "event_shrine";
        e->choices = {{"choice_a", a}, {"choice_b", b}, {"choice_c", c}};
        GameInstance::Instance->EventDataList = {e};
    }
    EventManager& events() { return *EventManager::Instance; }
    // Accepts 0 to 2 and does not check it. The local array holds references to the buttons, so
    // the returned button outlives it.
    engine::Button& Choice(int i) {
        engine::Ref<engine::Button> buttons[] = {events().choiceButton1, events().choiceButton2,
                                                 events().choiceButton3};
        return *buttons[i];
    }
    // Goes through the map's canvas, as the game does, and not straight to the events manager.
    void Show() {
        MapCanvas::Instance->ShowUnknown();
        RunFrames(1);
    }
    // A real pointer click at the button's centre, so a covered or disabled button would not react
    // as it would to a direct onClick.Invoke().
    void Pick(int i) {
        Click(Centre(Choice(i).gameObject()));
        RunFrames(2);
    }
    const std::vector<SquadProfilePtr>& Members() { return GameInstance::Instance->SquadDataList; }
    std::string HealthKey(size_t member) {
        return SquadHealthKey(Members()[member]->squadId);
    }
    // A missing key means full health, so the member's maximum is the default.
    int Health(size_t member) {
        return store().LoadInt(HealthKey(member), Members()[member]->health);
    }
    int Coins() { return store().LoadInt(ConstKeys::COINS, 0); }

    std::vector<GameEventSOPtr> shipped_;
};

// Looks at the drawn button and at CanPay() for the same state, so the screen and the rule cannot
// drift apart unnoticed.
TEST_F(Events, AChoiceIsEnabledExactlyWhenTheSquadCanPayIt) {
    struct Case {
        const char* name;
        int coins;
        // Left empty, it deletes the saved health and the members count as full.
        std::vector<int> current;  // the current squad's health, members 0..2
        int others;                // every member of the other squads
        Outcome outcome;
        bool enabled;
    };
    const Case cases[] = {
        {"exactly the coins", 30, {}, 0, {0, -30}, true},
        {"one coin short", 30, {}, 0, {0, -31}, false},
        {"a gain needs no coins", 0, {}, 0, {0, 25}, true},
        {"the whole squad would fall to 0", 0, {5, 5, 5}, 0, {-5}, false},
        {"the whole squad keeps 1", 0, {5, 5, 5}, 0, {-4}, true},
        {"other squads at 1 do not count", 0, {5, 5, 5}, 1, {-4}, true},
        // Nobody is taken to 0 outside battle, not even one member.
        {"one member would fall to 0", 0, {20, 4, 20}, 20, {-4}, false},
        {"a fallen member blocks any health cost", 0, {0, 20, 20}, 20, {-1}, false},
        {"healing needs nothing", 0, {0, 0, 0}, 0, {10}, true},
        {"coins short, health fine", 10, {5, 5, 5}, 0, {-1, -11}, false},
    };
    // Members from index 3 on belong to other squads. Without them the cases about other squads
    // would pass while testing nothing.
    ASSERT_GE(Members().size(), 6u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().Save(ConstKeys::COINS, c.coins);
        // Writes or deletes the health of each member on every pass, so nothing is carried over
        // from the case before.
        for (size_t m = 0; m < Members().size(); ++m) {
            if (m < 3 && !c.current.empty())
                store().Save(HealthKey(m), c.current[m]);
            else if (m < 3)
                store().DeleteKey(HealthKey(m));
            else
                store().Save(HealthKey(m), c.others);
        }
        Only(c.outcome);
        Show();
        // For a cost of 4, members at 5, 5, 5 end at 1 and the choice is open, while 20, 4, 20
        // would bring the second to 0 and closes it. Coins may be spent to the last one: 30 pays
        // 30 but not 31.
        EXPECT_EQ(Choice(0).interactable, c.enabled);
        EXPECT_TRUE(Choice(1).interactable);  // all zero: just leaves
        EXPECT_EQ(EventManager::CanPay(c.outcome), c.enabled);
        // Closed here so that the next case draws its buttons afresh from its own coins and
        // health.
        events().Close();
    }
}

// The screen has no way out but a choice: every shipped event keeps one open
// that starts no battle, however poor and hurt the squad is.
TEST_F(Events, EveryShippedEventLeavesAChoiceOpenThatIsNoBattleInEveryStateOfTheSquad) {
    struct State {
        const char* name;
        int coins;
        std::vector<int> health;  // the current squad's, members 0..2; empty for full
    };
    const State states[] = {
        {"rich and whole", 1000, {}},
        {"no coins, whole", 0, {}},
        {"no coins, one member at 1", 0, {1, 40, 30}},
        {"no coins, everyone at 1", 0, {1, 1, 1}},
        {"a coin, a fallen member", 1, {0, 20, 20}},
    };
    // An empty catalogue would skip the loops and pass without checking a single event.
    ASSERT_FALSE(shipped_.empty());
    for (const auto& event : shipped_) {
        for (const State& st : states) {
            SCOPED_TRACE(event->name + ", " + st.name);
            store().Save(ConstKeys::COINS, st.coins);
            for (size_t m = 0; m < 3; ++m) {
                if (st.health.empty())
                    store().DeleteKey(HealthKey(m));
                else
                    store().Save(HealthKey(m), st.health[m]);
            }
            // With one event in the catalogue, the draw in Show() can only bring up the one under
            // test.
            GameInstance::Instance->EventDataList = {event};
            Show();
            // Becomes true as soon as one of the choices is both pressable and free of a battle.
            // An eliteBattle of zero or below starts none.
            bool wayOut = false;
            for (size_t i = 0; i < 3 && i < event->choices.size(); ++i)
                wayOut |= Choice(static_cast<int>(i)).interactable &&
                          event->choices[i].outcome.eliteBattle <= 0;
            EXPECT_TRUE(wayOut);
            events().Close();
        }
    }
}

TEST_F(Events, AChosenOutcomeGivesAndTakesAsItSays) {
    struct Case {
        const char* name;
        Outcome outcome;
        // A value of -1 stands for each member's own maximum, which differs from member to member
        // and cannot be written as one number.
        int health;  // each member's health after, from 20 each
        int coins;   // from 50
        int enhancers, smith;
        const char* flown;  // the icon flown to the inventory button last
    };
    const Case cases[] = {
        {"healing stops at each maximum", {1000}, -1, 50, 0, 0, "icon_health"},
        {"a health cost", {-5}, 15, 50, 0, 0, "icon_health_lost"},
        {"coins paid", {0, -30}, 20, 20, 0, 0, ""},
        {"coins gained", {0, 25}, 20, 75, 0, 0, ""},
        {"a trade", {-4, 30, 1, 0, 0}, 16, 80, 1, 0, "icon_health_lost"},
        {"one enhancer whatever the number", {0, 0, 3}, 20, 50, 1, 0, ""},
        {"a negative enhancer still gives one", {0, 0, -1}, 20, 50, 1, 0, ""},
        {"one smith token whatever the number", {0, 0, 0, -2}, 20, 50, 0, 1, "icon_smith"},
        {"an avoided battle starts none", {0, 0, 0, 0, -1}, 20, 50, 0, 0, ""},
        {"leaving changes nothing", {}, 20, 50, 0, 0, ""},
    };
    // The mover's image keeps the sprite of its last flight, which lets the test read afterwards
    // which icon flew.
    UIMover* flight = MapCanvas::Instance->uiMover->GetComponent<UIMover>();
    ASSERT_NE(flight, nullptr);
    engine::UiImage& mover = *flight->imageToMove;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Coins, takings, tokens, enhancers and health are all reset, since the cases share one
        // store and their expectations are totals, not changes.
        store().Save(ConstKeys::COINS, 50);
        store().Save(ConstKeys::BATTLE_DATA_COINS_COLLECTED, 0);
        store().Save(ConstKeys::SMITH_KEY, 0);
        store().SaveEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED, {});
        for (size_t m = 0; m < 3; ++m) store().Save(HealthKey(m), 20);
        Only(c.outcome);
        Show();
        // Cleared before the click, so that an empty name afterwards proves no icon flew in this
        // case. Otherwise the previous case's sprite would still be there.
        mover.SetSprite("");
        Pick(0);
        EXPECT_FALSE(events().IsOpen());
        EXPECT_EQ(mover.spriteName, c.flown);
        for (size_t m = 0; m < 3; ++m)
            EXPECT_EQ(Health(m), c.health < 0 ? Members()[m]->health : c.health) << m;
        EXPECT_EQ(Coins(), c.coins);
        // The battle takings follow the coins in both directions: paying 30 of 50 leaves 20 and
        // records -30, and a gain of 25 records 25.
        EXPECT_EQ(store().LoadInt(ConstKeys::BATTLE_DATA_COINS_COLLECTED, 0), c.coins - 50);
        // The number is checked and not the kind, since the outcome does not say which enhancer is
        // given.
        EXPECT_EQ(store().LoadEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED, {}).size(),
                  static_cast<size_t>(c.enhancers));
        EXPECT_EQ(store().LoadInt(ConstKeys::SMITH_KEY, 0), c.smith);
        // Holds for each case here, including the one with a negative eliteBattle: none may leave
        // the map or record a battle.
        EXPECT_EQ(map_kit::ActiveScene(), "Map");
        EXPECT_FALSE(store().LoadBool(ConstKeys::EVENT_ELITE_BATTLE, false));
    }
}

TEST_F(Events, EachClickAppliesOneOutcomeOnceOverManyShowings) {
    // The two amounts are far apart, so a wrong total tells which button paid and how often.
    Only({0, 10}, {0, 100});
    // Treasure, Shop, Treasure on one visit of the map.
    Show();
    Pick(0);
    EXPECT_EQ(Coins(), 10);
    // Another screen is opened and closed between the two events, to show that the events screen
    // carries nothing over from its first showing.
    MapCanvas::Instance->ShowShop();
    RunFrames(1);
    ShopManager::Instance->Close();
    RunFrames(1);
    Show();
    Pick(0);
    // If each showing added its own click handler, the second click would pay twice and give 30
    // instead of 20.
    EXPECT_EQ(Coins(), 20) << "one showing's click applied more than once";
    // A second click as the screen closes does nothing.
    Show();
    // Invoked directly, because a pointer click could no longer hit the buttons of a closing
    // screen. One payment gives 20 + 100 = 120; a second would give 220, and the first choice
    // would add another 10.
    Choice(1).onClick.Invoke();
    Choice(1).onClick.Invoke();
    Choice(0).onClick.Invoke();
    RunFrames(2);
    EXPECT_EQ(Coins(), 120);
    EXPECT_FALSE(events().IsOpen());
}

TEST_F(Events, AnUnpayableOutcomeChangesNothingWhenAppliedDirectly) {
    // Each outcome below fails on one cost alone: 5 coins do not cover 6, and a health of 3 less 3
    // is 0. The enhancer, coins and tokens beside those costs must then not be given either.
    store().Save(ConstKeys::COINS, 5);
    for (size_t m = 0; m < 3; ++m) store().Save(HealthKey(m), 3);
    // Comparing the whole store also catches a change under a key the test does not name.
    const auto before = store().Snapshot();
    events().ApplyOutcome({0, -6, 1, 1});
    events().ApplyOutcome({-3, 10, 0, 1});
    RunFrames(1);
    EXPECT_EQ(store().Snapshot(), before);
}

// A map whose next layer is all Treasure nodes.
class EventFromMap : public testing_support::AppFixture {
protected:
    // Must run before the map scene opens, since the scene reads this save. The fixed seed keeps
    // the layout the same from run to run, and turning the whole next layer into Treasure nodes
    // makes each reachable node there lead to an event.
    void SaveTreasureMap(int layer, int node) {
        map_kit::SaveFreshRun(store());
        engine::Random::Seed(11);
        layout_ = map_rules::GenerateMap();
        for (auto& n : layout_.layers[1]) n.type = NodeType::Treasure;
        store().SaveJson(ConstKeys::MAP_SAVE_DATA, MapSaveData::Of(layout_, layer, node).ToJson());
    }
    // An empty shipped_ means Only() never ran, so the catalogue is still the shipped one and must
    // not be overwritten with nothing.
    void TearDown() override {
        if (GameInstance::Instance && !shipped_.empty())
            GameInstance::Instance->EventDataList = shipped_;
        AppFixture::TearDown();
    }
    // Call it once per test and after the scene has opened: it needs GameInstance, and a second
    // call would keep the test's own event as the shipped list.
    void Only(Outcome a) {
        shipped_ = GameInstance::Instance->EventDataList;
        auto e = std::make_shared<GameEventSO>();
        e->name = e->eventTitle = "event_test";
        e->eventImage = "event_ambush";
        e->choices = {{"choice_a", a}, {"choice_b", {}}, {"choice_c", {}}};
        GameInstance::Instance->EventDataList = {e};
    }
    // Returns the first node of layer 1 the squad may move to, or null when the squad has no node
    // or no move is valid. The callers assert on the result.
    MapNode* NextTreasure() {
        MapNode* start = map_kit::Squad()->currentNode.Get();
        for (size_t i = 0; start && i < layout_.layers[1].size(); ++i) {
            MapNode* n = map_kit::Node(1, static_cast<int>(i));
            if (n && map_kit::Generator()->IsValidMove(start, n)) return n;
        }
        return nullptr;
    }
    // Does not fail by itself when the 400 frames run out, so the scene that matters is checked
    // after the call. The extra 0.3 seconds let the new scene get going.
    void WaitFor(const char* scene) {
        for (int i = 0; i < 400 && map_kit::ActiveScene() != scene; ++i) RunFrames(1);
        RunFor(0.3f);
    }
    bool RewardsShown() {
        return RewardsManager::Instance && RewardsManager::Instance->rewardsCanvas &&
               RewardsManager::Instance->rewardsCanvas->activeInHierarchy();
    }

    // Kept after saving because NextTreasure() needs the size of its layer.
    MapLayout layout_;
    std::vector<GameEventSOPtr> shipped_;
};

TEST_F(EventFromMap, ATreasureNodeWalkedToOpensAnEventWhoseClickAppliesOnce) {
    SaveTreasureMap(0, 0);
    // Starting from zero, the final 15 coins are exactly one application of the outcome.
    store().Save(ConstKeys::COINS, 0);
    OpenGameScene("Map");
    RunFor(0.5f);
    Only({0, 15, 0, 1});
    MapNode* treasure = NextTreasure();
    ASSERT_NE(treasure, nullptr);
    ASSERT_FALSE(EventManager::Instance->IsOpen());

    Click(map_kit::ScreenOf(*treasure));
    // Time for both the walk and the opening of the events screen at its end.
    RunFor(3.0f);
    EXPECT_EQ(map_kit::Squad()->currentNode.Get(), treasure);
    EventManager& events = *EventManager::Instance;
    ASSERT_TRUE(events.IsOpen());
    // The position is taken while the screen is open, so that the second click can go to the same
    // spot after the button has gone.
    const engine::Vec2 at = Centre(events.choiceButton1->gameObject());
    Click(at);
    RunFor(0.2f);
    Click(at);  // the screen has closed: this lands on the map
    RunFor(0.5f);
    EXPECT_FALSE(events.IsOpen());
    // A second application would give 30 coins and two tokens.
    EXPECT_EQ(store().LoadInt(ConstKeys::COINS, 0), 15);
    EXPECT_EQ(store().LoadInt(ConstKeys::SMITH_KEY, 0), 1);
}

TEST_F(EventFromMap, AnEventsEliteBattleResumesUntilWonAndPaysOnlyAfterItsVictory) {
    SaveTreasureMap(0, 0);
    OpenGameScene("Map");
    RunFor(0.5f);
    Only({0, 0, 0, 0, 1});
    MapNode* treasure = NextTreasure();
    ASSERT_NE(treasure, nullptr);
    Click(map_kit::ScreenOf(*treasure));
    RunFor(3.0f);
    ASSERT_TRUE(EventManager::Instance->IsOpen());
    Click(Centre(EventManager::Instance->choiceButton1->gameObject()));
    // Recorded before the battle scene is there.
    EXPECT_TRUE(store().LoadBool(ConstKeys::EVENT_ELITE_BATTLE, false));
    // The default is true, so a key that was never written fails here: the battle has to be
    // recorded as not yet won.
    EXPECT_FALSE(store().LoadBool(ConstKeys::CURRENT_BATTLE_STATUS, true));
    WaitFor("Main");
    ASSERT_EQ(map_kit::ActiveScene(), "Main");
    EXPECT_EQ(BattleData::currentBattle, BattleData::BATTLE_ELITE);

    // Escape leaves for the map, which sends the squad straight back.
    PressKey(engine::Key::Escape);
    // Right after Escape the battle scene may still be the active one, and waiting for "Main"
    // alone could end at once. Seeing the map first proves that the squad left and was sent back.
    WaitFor("Map");
    WaitFor("Main");
    EXPECT_EQ(map_kit::ActiveScene(), "Main");

    // The app closed in battle and started again on the same store.
    ReopenStore();
    // Clears the static battle state, so the elite kind found below must have been worked out
    // again from the store.
    BattleData::Reset();
    LoadScene("Map");
    WaitFor("Map");
    WaitFor("Main");
    ASSERT_EQ(map_kit::ActiveScene(), "Main");
    EXPECT_EQ(BattleData::currentBattle, BattleData::BATTLE_ELITE);
    EXPECT_EQ(store().LoadInt(ConstKeys::COINS, 0), 0) << "paid before a victory";

    ASSERT_NE(GameManager::Instance, nullptr);
    // The victory is declared directly; the fight itself is not what is tested.
    GameManager::Instance->GameWon();
    WaitFor("Map");
    RunFor(1.0f);
    ASSERT_EQ(map_kit::ActiveScene(), "Map");
    EXPECT_TRUE(RewardsShown()) << "an elite victory's rewards";
    // The record must be gone, since a map that still found it could send the squad into the same
    // battle again.
    EXPECT_FALSE(store().HasKey(ConstKeys::EVENT_ELITE_BATTLE));
    ASSERT_NE(map_kit::Squad()->currentNode.Get(), nullptr);
    // The squad still stands on the event's node, so neither the detour through the battle nor the
    // restart undid its walk.
    EXPECT_EQ(map_kit::Squad()->currentNode->nodeType, NodeType::Treasure);

    // Reopened after the victory, the map stays the map, its rewards still owed.
    BattleData::Reset();
    LoadScene("Map");
    WaitFor("Map");
    RunFor(1.0f);
    // This is the counterpart of the earlier reload: the same steps that led back into the battle
    // before the victory now stay on the map.
    EXPECT_EQ(map_kit::ActiveScene(), "Map");
    EXPECT_TRUE(RewardsShown());
}

}  // namespace
