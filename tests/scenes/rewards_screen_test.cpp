// The rewards screen of the "Map" scene through the pointer on the simulated
// clock: a won battle's rewards, a taken card's place, the extras by battle
// kind and how the screen closes, and that it grants once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "core/achievement_helper.h"
#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/economy_rules.h"
#include "core/game_instance.h"
#include "core/level_manager.h"
#include "core/store_achievements.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "run/coins_needed.h"
#include "run/inventory_manager.h"
#include "run/map_canvas.h"
#include "run/rewards_manager.h"
#include "run/ui_card.h"
#include "scenes/map_kit.h"
#include "support/app_fixture.h"
#include "support/object_lookup.h"

namespace {

using engine::StringList;
using map_kit::ActiveScene;
using testing_support::Centre;
using testing_support::Child;

// The helpers look up RewardsManager::Instance at each call instead of keeping it, so a test that
// loads the map several times reaches the current manager. R() and whatever is built on it
// dereference the instance unchecked, so a Map scene must have set it first.
class RewardsScreen : public testing_support::AppFixture {
protected:
    // Back on the map from a won battle of `kind`, as the battle leaves it.
    void OpenAfter(const char* kind) {
        // Both saves come before the scene opens, since the map must find the won battle when it
        // starts. Tests save their own coins, health or slot counts before calling this and rely
        // on them afterwards, so the fresh run written here has to leave those keys alone.
        map_kit::SaveFreshRun(store());
        map_kit::SaveWonBattle(store(), kind);
        OpenGameScene("Map");
        RunFor(1.0f);  // the cards' reveal
        // A fatal assertion returns from this helper alone, not from the test that called it,
        // which is why the looping tests ask HasFatalFailure() right after the call.
        ASSERT_NE(RewardsManager::Instance, nullptr);
    }
    RewardsManager& R() { return *RewardsManager::Instance; }
    UICard& Card(int i) {
        const engine::Ref<UICard> cards[] = {R().uiCard1, R().uiCard2, R().uiCard3};
        return *cards[i];
    }
    std::string CardId(int i) { return Card(i).cardData->cardId; }
    engine::GameObject& Screen(const std::string& name) {
        engine::GameObject* g = Child(*R().rewardsCanvas, name);
        // A non-fatal check, because googletest's ASSERT macros return without a value and cannot
        // be used in a function that returns a reference.
        EXPECT_NE(g, nullptr) << name;
        return *g;
    }
    // The click goes to the point at the object's centre and not to the object itself, so the
    // tests also depend on the layout and on what lies under the pointer there.
    void Tap(engine::GameObject& g) { Click(Centre(g)); }
    void TapCard(int i) { Tap(Card(i).gameObject()); }
    bool Open() { return R().rewardsCanvas->activeSelf(); }
    // activeSelf is the object's own flag and says nothing about its parent, so the canvas has to
    // be checked too.
    bool InExtras() { return Open() && R().otherRewardsObj->activeSelf(); }
    bool RevealShown() { return MapCanvas::Instance->titleReveal->activeSelf(); }
    // A missing key reads as an empty list, so an empty result does not tell "never saved" from
    // "saved empty".
    StringList List(const std::string& key) { return store().LoadStringList(key, {}); }
    static bool Has(const StringList& list, const std::string& entry) {
        return std::find(list.begin(), list.end(), entry) != list.end();
    }
};

// Plays the whole round through the map, a node, the battle scene and back, where the other tests
// save a won battle with OpenAfter. It therefore also covers the handover of the victory between
// the two scenes.
TEST_F(RewardsScreen, AVictoryOpensItAndATakenCardGoesToTheFirstFreeSlotOfItsMember) {
    map_kit::SaveFreshRun(store());
    store().Save(ConstKeys::DEFAULT_UNLOCKED_SLOT, 3);
    // The first member's three slots are full: the second one's free slot takes the card.
    store().Save("alpha_fencer", StringList{"strike", "twin_blade", "defend"});
    OpenGameScene("Map");
    RunFor(1.0f);
    // The control for the checks further down: the same canvas must start closed, or finding it
    // open after the battle would prove nothing.
    ASSERT_FALSE(R().rewardsCanvas->activeSelf()) << "no battle yet, no rewards";
    EXPECT_TRUE(RevealShown());

    Click(map_kit::ScreenOf(*map_kit::Node(1, 0)));
    // The scene change takes a number of frames that the test does not fix. The bound of 400 makes
    // a change that never comes fail at the next assertion instead of hanging the run.
    for (int i = 0; i < 400 && ActiveScene() != "Main"; ++i) RunFrames(1);
    ASSERT_EQ(ActiveScene(), "Main");
    RunFor(1.0f);
    // Declares the victory directly, so the test depends on no cards, enemies or turns.
    GameManager::Instance->GameWon();
    for (int i = 0; i < 400 && ActiveScene() != "Map"; ++i) RunFrames(1);
    ASSERT_EQ(ActiveScene(), "Map");
    RunFor(1.0f);

    ASSERT_TRUE(Open());
    EXPECT_TRUE(R().cardsRewards->activeSelf());
    EXPECT_FALSE(R().otherRewardsObj->activeSelf());
    EXPECT_FALSE(RevealShown());
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Card(i).cardData, nullptr);
        EXPECT_EQ(Card(i).transform().localScale(), (engine::Vec3{1, 1, 1}));
    }
    EXPECT_EQ(audio.Count(engine::AudioEvent::Kind::Play, "Whoosh"), 3);

    // The id is read before the tap, as the expected deck below needs it and the card object is
    // animated away. A member who already holds the card would pass it on, so the guard on the
    // next line keeps a drawn "strike" or "focus" from upsetting the expected slot.
    const std::string taken = CardId(1);
    ASSERT_FALSE(taken == "strike" || taken == "focus") << "the seed offers a card the member has";
    TapCard(1);
    // Long enough for the card's flight and for the switch from the cards to the extras, both of
    // which are checked below.
    RunFor(1.1f);
    EXPECT_EQ(List("alpha_hunter"), (StringList{"strike", "focus", taken}));
    EXPECT_EQ(List("alpha_fencer"), (StringList{"strike", "twin_blade", "defend"}));
    // The spare cards stay empty because a free deck slot comes before the inventory.
    EXPECT_TRUE(List(ConstKeys::INVENTORY).empty());
    EXPECT_TRUE(Has(List(ConstKeys::COLLECTION_CARDS), taken));
    // The card flew to the inventory button and shrank away there.
    auto* inventoryButton = Child(MapCanvas::Instance->gameObject(), "InventoryButton");
    EXPECT_EQ(Card(1).transform().position(), inventoryButton->transform().position());
    EXPECT_EQ(Card(1).transform().localScale(), (engine::Vec3{0, 0, 0}));

    // A normal battle pays coins alone; collecting them fades the screen out.
    ASSERT_TRUE(InExtras());
    EXPECT_FALSE(R().cardsRewards->activeSelf());
    EXPECT_TRUE(R().otherCoin->activeSelf());
    EXPECT_FALSE(R().otherHealth->activeSelf());
    EXPECT_FALSE(R().otherKey->activeSelf());
    EXPECT_FALSE(R().otherSmith->activeSelf());
    // The amount is drawn at random, so the test checks its range, 25 to 34 for a normal battle,
    // and then uses the drawn value as the expected one everywhere else.
    const int coins = R().coinsAfterBattle;
    EXPECT_GE(coins, 25);
    EXPECT_LE(coins, 34);
    EXPECT_EQ(R().otherCoinText->text, std::to_string(coins));
    Tap(*R().otherCoin);
    RunFor(0.3f);
    EXPECT_TRUE(Open()) << "fading";
    EXPECT_LT(R().rewardsCanvasGroup->alpha, 1.0f);
    RunFor(0.4f);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(RevealShown());
    // The default of -1 cannot be mistaken for a saved amount. All three counters equal the reward
    // because each of them started this run from nothing.
    EXPECT_EQ(store().LoadInt(ConstKeys::COINS, -1), coins);
    EXPECT_EQ(store().LoadInt(ConstKeys::TOTAL_COINS, -1), coins);
    EXPECT_EQ(store().LoadInt(ConstKeys::BATTLE_DATA_COINS_COLLECTED, -1), coins);
    EXPECT_EQ(MapCanvas::Instance->coinText->text, std::to_string(coins));
}

TEST_F(RewardsScreen, ExtrasByBattleKindAndTheRunTitleAfterABossHoweverItCloses) {
    enum class Close { CollectAll, SkipExtras, SkipBoth };
    struct Case {
        const char* kind;
        bool cannotUnlockSmith;
        Close close;
        bool health, key, smith;
    };
    // The elite gives a key and the boss adds health. The smith extra comes with both unless the
    // store says it cannot be unlocked. The three ways of closing are spread over these rows, and
    // the normal battle shows that no title follows without a boss.
    const Case cases[] = {
        {BattleData::BATTLE_ELITE, false, Close::CollectAll, false, true, true},
        {BattleData::BATTLE_ELITE, true, Close::CollectAll, false, true, false},
        {BattleData::BATTLE_BOSS, false, Close::CollectAll, true, true, true},
        {BattleData::BATTLE_BOSS, true, Close::CollectAll, true, true, false},
        {BattleData::BATTLE_BOSS, false, Close::SkipExtras, true, true, true},
        {BattleData::BATTLE_BOSS, false, Close::SkipBoth, true, true, true},
        {BattleData::BATTLE_NORMAL, false, Close::SkipBoth, false, false, false},
    };
    RegisterGameScenes();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.cannotUnlockSmith ? ", no smith" : "") + ", close " +
                     std::to_string(static_cast<int>(c.close)));
        // The store outlives the scene changes, so each case first writes or deletes every key it
        // checks later. Otherwise a key or coins collected in one case would count in the next.
        store().Save(ConstKeys::CANNOT_UNLOCK_SMITH, c.cannotUnlockSmith);
        store().Save("alpha_fencerHealth", 20);  // of 45
        store().Save("alpha_hunterHealth", 33);  // of 36
        store().DeleteKey("alpha_mageHealth");   // full: 34
        for (const char* key : {ConstKeys::SMITH_KEY, ConstKeys::UNLOCK_KEY, ConstKeys::COINS})
            store().DeleteKey(key);
        OpenAfter(c.kind);
        if (HasFatalFailure()) return;
        const bool boss = std::string(c.kind) == BattleData::BATTLE_BOSS;
        const int low = boss ? 50 : std::string(c.kind) == BattleData::BATTLE_ELITE ? 35 : 25;

        Tap(Screen("SkipButton"));  // the cards skipped
        RunFor(1.1f);
        ASSERT_TRUE(InExtras());
        EXPECT_TRUE(R().otherCoin->activeSelf());
        EXPECT_EQ(R().otherHealth->activeSelf(), c.health);
        EXPECT_EQ(R().otherKey->activeSelf(), c.key);
        EXPECT_EQ(R().otherSmith->activeSelf(), c.smith);
        // The bools add up as 0 or 1 on top of the coins, which every kind pays. A boss with the
        // smith gives 1 + 1 + 1 + 1 = 4, an elite without it 1 + 0 + 1 + 0 = 2.
        EXPECT_EQ(R().totalRewardsGiven, 1 + c.health + c.key + c.smith);
        EXPECT_GE(R().coinsAfterBattle, low);
        EXPECT_LE(R().coinsAfterBattle, low + 9);
        EXPECT_FALSE(RevealShown());

        const int coins = R().coinsAfterBattle;
        if (c.close == Close::CollectAll) {
            // Each control once; the last one starts the fade.
            for (auto* extra : {R().otherCoin.Get(), R().otherHealth.Get(), R().otherKey.Get(),
                                R().otherSmith.Get()}) {
                if (!extra->activeSelf()) continue;
                // Checked before each tap, so an extra that closed the screen while others were
                // still left would be caught here.
                EXPECT_TRUE(Open());
                Tap(*extra);
                RunFrames(1);
            }
            RunFor(0.6f);
            EXPECT_EQ(store().LoadInt(ConstKeys::COINS, 0), coins);
            EXPECT_EQ(store().LoadInt(ConstKeys::UNLOCK_KEY, 0), c.key ? 1 : 0);
            EXPECT_EQ(store().LoadInt(ConstKeys::SMITH_KEY, 0), c.smith ? 1 : 0);
            // Healing takes the first member from 20 to 30, stops the second at the maximum of 36
            // and writes 34 for the full one, whose key did not exist. Without the health extra
            // that key stays missing and reads as -1.
            EXPECT_EQ(store().LoadInt("alpha_fencerHealth", -1), c.health ? 30 : 20);
            EXPECT_EQ(store().LoadInt("alpha_hunterHealth", -1), c.health ? 36 : 33);
            EXPECT_EQ(store().LoadInt("alpha_mageHealth", -1), c.health ? 34 : -1);
        } else {
            if (c.close == Close::SkipExtras) {
                Tap(*R().otherCoin);
                RunFrames(1);
            }
            // Skip closes at once, without the fade, and what is left is forfeited.
            Tap(Screen("SkipButton"));
            // Coins taken before the Skip are kept. With both parts skipped nothing was collected,
            // so the deleted key still reads as the default 0.
            EXPECT_EQ(store().LoadInt(ConstKeys::COINS, 0),
                      c.close == Close::SkipExtras ? coins : 0);
            EXPECT_EQ(store().LoadInt(ConstKeys::UNLOCK_KEY, 0), 0);
            EXPECT_EQ(store().LoadInt(ConstKeys::SMITH_KEY, 0), 0);
            EXPECT_EQ(store().LoadInt("alpha_fencerHealth", -1), 20);
        }
        EXPECT_FALSE(Open());
        // The run title depends on the battle kind alone: it shows after a boss whether the extras
        // were collected, partly taken or skipped, and stays hidden after the others.
        EXPECT_EQ(RevealShown(), boss);
        // Leaves the map, so that the next case loads it anew and gets its rewards from a newly
        // saved battle.
        LoadScene("Title");
    }
}

TEST_F(RewardsScreen, TheCoinRewardByKindAndWithAQuarterOff) {
    OpenAfter(BattleData::BATTLE_NORMAL);
    struct Case {
        const char* kind;
        int offset;  // what the draw gives above the kind's lowest amount
        bool reduced;
        int coins;
    };
    // A reduced reward is three quarters of the drawn amount, rounded down: 25 gives 18.75 and so
    // 18, 34 gives 25.5 and so 25, 44 gives exactly 33. The reduction comes after the draw, not
    // before it. An unknown kind is paid like a normal battle, 25 + 3 = 28.
    const Case cases[] = {
        {BattleData::BATTLE_NORMAL, 0, false, 25}, {BattleData::BATTLE_NORMAL, 9, false, 34},
        {BattleData::BATTLE_ELITE, 0, false, 35},  {BattleData::BATTLE_ELITE, 9, false, 44},
        {BattleData::BATTLE_BOSS, 0, false, 50},   {BattleData::BATTLE_BOSS, 9, false, 59},
        {BattleData::BATTLE_NORMAL, 0, true, 18},  {BattleData::BATTLE_NORMAL, 9, true, 25},
        {BattleData::BATTLE_ELITE, 0, true, 26},   {BattleData::BATTLE_ELITE, 9, true, 33},
        {BattleData::BATTLE_BOSS, 0, true, 37},    {BattleData::BATTLE_BOSS, 9, true, 44},
        {"SomeOtherKind", 3, false, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " +" + std::to_string(c.offset) +
                     (c.reduced ? " reduced" : ""));
        int asked = -1, bound = -1;
        // A scripted draw in place of the random one: it notes the range it was asked for and
        // returns the lowest amount plus the case's offset. The upper bound is exclusive, so a
        // range of ten ends at offset 9.
        const DrawSource script{[] { return 0.0f; },
                                [&](int min, int max) {
                                    asked = min;
                                    bound = max;
                                    return min + c.offset;
                                }};
        EXPECT_EQ(R().RollCoins(c.kind, c.reduced, script), c.coins);
        EXPECT_EQ(bound - asked, kEconomy.coinSpread);  // ten amounts from the lowest
    }
}

TEST_F(RewardsScreen, CollectedCoinsPastSevenHundredSeventySixInAllMakeACoinRush) {
    OpenAfter(BattleData::BATTLE_NORMAL);
    struct Case {
        int total, coins;
        bool rush;
    };
    // The total after collecting decides, and it must exceed 776: 770 + 30 = 800 counts, 700 + 76
    // = 776 does not. 900 + 25 shows that a total already past the mark reports it as well.
    for (const Case& c : {Case{770, 30, true}, Case{700, 76, false}, Case{900, 25, true}}) {
        SCOPED_TRACE(std::to_string(c.total) + " + " + std::to_string(c.coins));
        store().Save(ConstKeys::TOTAL_COINS, c.total);
        store().Save(ConstKeys::COINS, 5);
        store().Save(ConstKeys::BATTLE_DATA_COINS_COLLECTED, 10);
        // The reported achievements carry over between the cases, so they are cleared for each
        // case to be judged by its own collection.
        AchievementHelper::ClearReported();
        // Starts from what the manager owes now and changes the coins alone. Resuming with the
        // coins pending lets CollectCoins pay a chosen amount, as often as there are cases, on a
        // single open screen.
        RunState::OwedRewards owed = *R().Owed();
        owed.coins = c.coins;
        owed.coinsPending = true;
        R().Resume(owed);
        R().CollectCoins();
        // Each counter grows by the same amount from its own starting value, so the different
        // bases 5 and 10 would reveal one being written over another.
        EXPECT_EQ(store().LoadInt(ConstKeys::TOTAL_COINS, 0), c.total + c.coins);
        EXPECT_EQ(store().LoadInt(ConstKeys::COINS, 0), 5 + c.coins);
        EXPECT_EQ(store().LoadInt(ConstKeys::BATTLE_DATA_COINS_COLLECTED, 0), 10 + c.coins);
        EXPECT_EQ(AchievementHelper::Reported(),
                  c.rush ? std::vector<std::string>{StoreAchievements::ACH_COIN_RUSH}
                         : std::vector<std::string>{});
    }
}

// The cards' Skip pressed twice, quickly or not, skips the cards only: the
// extras' Skip stands elsewhere, the reroll is gone, and a taken extra leaves
// the others where the pointer found them.
TEST_F(RewardsScreen, ADoubleClickOnTheCardsSkipForfeitsNoSpoilAndTheSpoilsHoldStill) {
    RegisterGameScenes();
    store().Save(ConstKeys::COINS, 100);
    OpenAfter(BattleData::BATTLE_BOSS);
    // The point is kept rather than looked up again, because the later presses must land where the
    // pointer was, even after the button has moved.
    const engine::Vec2 skip = Centre(Screen("SkipButton"));
    Click(skip);
    RunFor(0.2f);
    Click(skip);
    RunFor(1.1f);
    ASSERT_TRUE(InExtras());
    Click(skip);  // a late second press
    RunFor(0.1f);
    ASSERT_TRUE(InExtras()) << "the second press closed the extras";
    EXPECT_FALSE(Screen("RerollButton").activeInHierarchy());
    EXPECT_TRUE(Screen("SkipButton").activeInHierarchy());

    // Both places are noted before the coins are taken. The clicks below use these points, so they
    // miss if the remaining extras close up the gap.
    const engine::Vec2 key = Centre(*R().otherKey), smith = Centre(*R().otherSmith);
    Tap(*R().otherCoin);
    RunFrames(2);
    EXPECT_EQ(store().LoadInt(ConstKeys::COINS, 0), 100 + R().coinsAfterBattle);
    EXPECT_EQ(Centre(*R().otherKey), key);
    Click(smith);
    EXPECT_EQ(store().LoadInt(ConstKeys::SMITH_KEY, 0), 1);
    Click(key);
    EXPECT_EQ(store().LoadInt(ConstKeys::UNLOCK_KEY, 0), 1);
}

TEST_F(RewardsScreen, ItGrantsOnce) {
    // Each case opens the screen with `coins` in the store, runs `act` and then `check`. The
    // lambdas capture by reference, so they see the `offered` cards of their own round, which the
    // loop fills in between opening the screen and calling `act`.
    struct Case {
        const char* what;
        int coins;
        std::function<void()> act;
        std::function<void()> check;
    };
    // The offered cards, to see whether they were drawn again.
    std::vector<std::string> offered;
    const Case cases[] = {
        {"a second Skip while the sequence waits", 0,
         [&] {
             Tap(Screen("SkipButton"));
             // Still within the sequence that leads to the extras. With the 0.8 below it makes 1.1
             // seconds, the time the other tests give it.
             RunFor(0.3f);
             Tap(Screen("SkipButton"));
             EXPECT_TRUE(Open()) << "the second Skip closed the screen";
             RunFor(0.8f);
         },
         [&] {
             EXPECT_TRUE(InExtras());
             EXPECT_TRUE(List(ConstKeys::COLLECTION_CARDS).empty());
         }},
        {"a second card taken while the first shrinks", 0,
         [&] {
             TapCard(0);
             RunFor(0.1f);
             TapCard(2);
             RunFor(1.0f);
         },
         [&] {
             EXPECT_EQ(List(ConstKeys::COLLECTION_CARDS), StringList{offered[0]});
             EXPECT_FALSE(Has(List(ConstKeys::INVENTORY), offered[2]));
             EXPECT_FALSE(Has(List("alpha_fencer"), offered[2]));
             EXPECT_TRUE(InExtras());
         }},
        {"a reroll during the sequence", 100,
         [&] {
             TapCard(0);
             Tap(Screen("RerollButton"));  // still shrinking away under the pointer
             // Calls the method directly, so the refusal must come from the manager and not just
             // from the button. The 100 coins would cover the price of 15, which leaves the
             // running sequence as the reason.
             R().ReRollRewards();
             RunFor(1.1f);
         },
         [&] {
             EXPECT_EQ(store().LoadInt(ConstKeys::COINS, -1), 100);
             EXPECT_EQ(CardId(1), offered[1]);
             EXPECT_EQ(CardId(2), offered[2]);
             EXPECT_TRUE(InExtras());
             EXPECT_FALSE(R().cardsRewards->activeSelf());
         }},
        {"a reroll with exactly the price", 15, [&] { Tap(Screen("RerollButton")); },
         [&] {
             // 15 - 15 = 0: having exactly the price is enough, while the next case shows that 14
             // is not.
             EXPECT_EQ(store().LoadInt(ConstKeys::COINS, -1), 0);
             // Drawn again: the cards reveal anew, and the tag now shows it cannot pay.
             EXPECT_LT(Card(0).transform().localScale().x, 1.0f);
             EXPECT_FALSE(R().rerollRewardsBtn->interactable);
             EXPECT_FALSE(R().cardsPurchased);
         }},
        {"a reroll with one coin less", 14,
         [&] {
             Tap(Screen("RerollButton"));
             R().ReRollRewards();  // even past the greyed button
         },
         [&] {
             EXPECT_EQ(store().LoadInt(ConstKeys::COINS, -1), 14);
             for (int i = 0; i < 3; ++i) EXPECT_EQ(CardId(i), offered[static_cast<size_t>(i)]);
             EXPECT_EQ(Card(0).transform().localScale(), (engine::Vec3{1, 1, 1}));
         }},
    };
    RegisterGameScenes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().Save(ConstKeys::COINS, c.coins);
        // Earlier cases take cards, and the checks on the collection and the spare cards need them
        // to start empty.
        store().DeleteKey(ConstKeys::COLLECTION_CARDS);
        store().DeleteKey(ConstKeys::INVENTORY);
        OpenAfter(BattleData::BATTLE_NORMAL);
        if (HasFatalFailure()) return;
        offered = {CardId(0), CardId(1), CardId(2)};
        c.act();
        c.check();
        LoadScene("Title");
    }
}

TEST_F(RewardsScreen, ACardWithNoPlaceIsRefusedAndTheScreenStays) {
    store().Save(ConstKeys::DEFAULT_UNLOCKED_SLOT, 0);  // every deck slot locked
    OpenAfter(BattleData::BATTLE_NORMAL);
    const std::string id = CardId(0);
    // Saved after the screen has opened, because the id is not known until the cards are drawn.
    // The inventory does not take a second copy, so with all slots locked this card has nowhere to
    // go.
    store().Save(ConstKeys::INVENTORY, StringList{id});  // and it is a spare card already
    // Without this the decks might first be written during the tap, and the snapshots would differ
    // for a reason that has nothing to do with the refused card.
    InventoryManager::Instance->SaveInitialCards();      // the starting decks, as any look does
    RunFrames(1);
    const auto before = store().Snapshot();
    TapCard(0);
    RunFor(1.2f);
    // Compares the whole store, so a refused card may not leave a trace under any key, the
    // collection included.
    EXPECT_EQ(store().Snapshot(), before);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "No place for the card " + id), 1);
    EXPECT_TRUE(R().TakesCard());
    EXPECT_TRUE(R().cardsRewards->activeSelf());
    EXPECT_FALSE(R().otherRewardsObj->activeSelf());
    EXPECT_TRUE(R().noticeText->gameObject().activeSelf());
    EXPECT_FALSE(R().chooseRewardText->activeSelf());
    EXPECT_FALSE(Card(0).selected);

    // Another card still finds the spare cards.
    const std::string other = CardId(1);
    // The refusal must not use up the choice: a card that is not yet a spare one goes to the
    // inventory although every deck slot is still locked.
    TapCard(1);
    RunFor(1.1f);
    EXPECT_EQ(List(ConstKeys::INVENTORY), (StringList{id, other}));
    EXPECT_TRUE(InExtras());
}

TEST_F(RewardsScreen, AMemberHoldingTheCardGivesTheFreeSlotOn) {
    store().Save(ConstKeys::DEFAULT_UNLOCKED_SLOT, 3);
    OpenAfter(BattleData::BATTLE_NORMAL);
    // "strike" is in the first two members' starting decks, not in the third's.
    const auto& cards = GameInstance::Instance->CardDataList;
    const auto strike = std::find_if(cards.begin(), cards.end(),
                                     [](const CardDataPtr& c) { return c->cardId == "strike"; });
    ASSERT_NE(strike, cards.end());
    // Replaces the drawn card with a known one, so the result does not depend on the draw.
    Card(0).Init(*strike);
    TapCard(0);
    RunFrames(2);
    // With three slots each, the first two members have one free but already hold "strike", so
    // their decks stay as they are and the third member's free slot takes it. Two frames are
    // enough, as the card is saved before its flight ends.
    EXPECT_EQ(List("alpha_fencer"), (StringList{"strike", "twin_blade"}));
    EXPECT_EQ(List("alpha_hunter"), (StringList{"strike", "focus"}));
    EXPECT_EQ(List("alpha_mage"), (StringList{"poison_dart", "hammer_fall", "strike"}));
}

}  // namespace
