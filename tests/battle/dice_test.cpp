// One die: the face it takes, what it counts, its roll, its marks, the
// enhancers that replace a fresh face and the after-roll effects of 6 and 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/player.h"
#include "battle/player_manager.h"
#include "combatant_kit.h"
#include "core/battle_data.h"
#include "core/const_keys.h"
#include "dice_kit.h"
#include "engine/random.h"
#include "support/app_fixture.h"

namespace {

using namespace dice_kit;
using Item = EnhancerData::EnhancerItem;

// Follows dice through time on a row that has a flow manager, an enhancer bar and a leader beside
// it. The value, the counters and an enhancer's replacement of the face are settled inside the
// rolling call, while the final picture and the after-roll effects come as frames pass. An
// enhancer therefore has to be in the bar, and the turn set, before the die is rolled. The kit's
// roll lasts two seconds, and the tests stop shortly before and after such moments to fix when
// each thing happens.
class DiceRoll : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        flow = &Flow();
        bar = &Enhancers();
        dm = &Manager();
        leader = &combatant_kit::Make<Player>("Leader");
        leader->isLeader = true;
        {
            engine::BuildScope scope;
            auto& pm = GameObject::Create("PlayerManager").AddComponent<PlayerManager>();
            pm.players.emplace_back(leader);
        }
        RunFrames(1);
    }
    // New dice join at the end, so the last one is the die just made. Pass a face from 1 to 6: a
    // refused face makes no die, and the call would return an older one or read the end of an
    // empty row.
    Dice& Roll(int face) {
        dm->RollDice(1, face, nullptr);
        return *dm->GetDice().back();
    }
    // The picture on screen, which differs from the value while the die rolls.
    static std::string Face(const Dice& d) { return d.diceRoller->spriteRenderer->spriteName; }
    static std::string FxIcon(const Dice& d) { return d.fxApplySkill->spriteName; }

    FlowManager* flow = nullptr;
    EnhancerManager* bar = nullptr;
    DiceManager* dm = nullptr;
    Player* leader = nullptr;
};

TEST_F(DiceRoll, FaceIsSetAtOnceAndShownWhenTheRollEnds) {
    Dice& d = Roll(4);
    EXPECT_EQ(d.value, 4);
    EXPECT_EQ(flow->FourCount, 1);
    EXPECT_TRUE(d.diceRoller->animator->enabled());
    RunFor(1.0f);
    EXPECT_TRUE(d.diceRoller->isRolling());
    // A second face while the first still rolls: each roll ends on its own
    // face, the last one set shows in the end.
    d.SetValue(2, nullptr);
    // The time is now 2.1: the first roll ended at 2.0, but the second began at 1.0 and runs until
    // 3.0.
    RunFor(1.1f);
    EXPECT_TRUE(d.diceRoller->isRolling()) << "the second roll goes on";
    RunFor(1.0f);
    EXPECT_EQ(Face(d), "dice_2");
    EXPECT_FALSE(d.diceRoller->isRolling());
    EXPECT_FALSE(d.diceRoller->animator->enabled());
    // Both faces stay counted; setting the 2 does not take back the 4.
    EXPECT_EQ(Counts(*flow), (std::vector<int>{0, 1, 0, 1, 0, 0}));
}

// Three dice rolled at once each tumble through faces of their own, drawn
// from the looks' stream: the rules' stream is where it would be without the
// animation, and each die settles on the face it was given.
TEST_F(DiceRoll, DiceRolledTogetherShowTheirOwnFacesWhileRolling) {
    engine::Random::Seed(5);
    dm->RollDice(3, 0, nullptr);
    // The wide range makes an equal number by mere chance very unlikely.
    const int nextRule = engine::Random::Range(0, 1 << 30);
    const std::vector<Dice*> dice = dm->GetDice();
    ASSERT_EQ(dice.size(), 3u);
    std::vector<std::vector<std::string>> shown(3);
    while (dice[0]->diceRoller->isRolling()) {
        RunFrames(1);
        // A face is noted only when it differs from the last one noted, so the list's length tells
        // how often the picture changed.
        for (size_t i = 0; i < 3; ++i)
            if (dice[i]->diceRoller->isRolling() &&
                (shown[i].empty() || shown[i].back() != Face(*dice[i])))
                shown[i].push_back(Face(*dice[i]));
    }
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_GE(shown[i].size(), 10u) << "die " << i << " hardly changes face while rolling";
        EXPECT_EQ(Face(*dice[i]), "dice_" + std::to_string(dice[i]->value));
    }
    // Equal lists would mean that two dice tumble in step.
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[0], shown[2]);
    EXPECT_NE(shown[1], shown[2]);

    engine::Random::Seed(5);
    dm->RollDice(3, 0, nullptr);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), nextRule)
        << "the rolling look drew from the rules' stream";
    // The first three dice are still in the row, so the new ones start at index 3; the same seed
    // must give them the same faces.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(dm->GetDice()[3 + i]->value, dice[i]->value);
}

TEST_F(DiceRoll, FaceWithoutPictureIsRefused) {
    Dice& d = Roll(3);
    // The first roll has to be over, or the check that nothing is rolling could not show that the
    // refused faces started no roll.
    RunFor(2.1f);
    ResetCounts(*flow);
    // Zero is refused here, although RollDice takes it as a request for a random face.
    for (int bad : {0, 7, -2}) d.SetValue(bad, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Invalid dice value. Must be between 1 and 6."),
              3);
    EXPECT_EQ(d.value, 3);
    EXPECT_FALSE(d.diceRoller->isRolling());
    RunFor(2.1f);
    EXPECT_EQ(Face(d), "dice_3");
    EXPECT_EQ(Counts(*flow), (std::vector<int>(6, 0)));
}

// The two markers are independent: clearing the burn leaves the shock marker on.
TEST_F(DiceRoll, MarkersShowExactlyWhileMarked) {
    Dice& d = Roll(5);
    EXPECT_FALSE(d.fxBurn->activeSelf());
    EXPECT_FALSE(d.fxShock->activeSelf());
    d.SetBurn(true);
    d.SetShocked(true);
    EXPECT_TRUE(d.fxBurn->activeSelf());
    EXPECT_TRUE(d.fxShock->activeSelf());
    d.SetBurn(false);
    EXPECT_FALSE(d.fxBurn->activeSelf());
    EXPECT_TRUE(d.fxShock->activeSelf());
}

// A replaced face is counted as well as its replacement: a 1 turned into a 6 gives one count to
// each, and a 5 replaced by a 5 counts twice. With both enhancers held, a 1 in turn 5 becomes 6
// and not 5, though the eye comes first in the bar.
TEST_F(DiceRoll, AutoRerollTable) {
    struct Case {
        const char* name;
        std::vector<Item> held;
        int turn, rolled;
        int shown;
        std::vector<int> counts;  // faces 1..6
        bool rerolled;
        const char* fx;  // the icon the die's effect shows, "" for none
    };
    const Case cases[] = {
        {"blueprint turns a 1 into a 6",
         {Item::TatteredBlueprint},
         1,
         1,
         6,
         {1, 0, 0, 0, 0, 1},
         true,
         "TatteredBlueprintIcon"},
        {"blueprint leaves a 2", {Item::TatteredBlueprint}, 1, 2, 2, {0, 1, 0, 0, 0, 0}, false, ""},
        {"eye in turn 5",
         {Item::EldritchEye},
         5,
         3,
         5,
         {0, 0, 1, 0, 1, 0},
         true,
         "EldritchEyeIcon"},
        {"eye counts a rolled 5 twice",
         {Item::EldritchEye},
         5,
         5,
         5,
         {0, 0, 0, 0, 2, 0},
         true,
         "EldritchEyeIcon"},
        {"eye outside turn 5", {Item::EldritchEye}, 4, 3, 3, {0, 0, 1, 0, 0, 0}, false, ""},
        {"blueprint before eye",
         {Item::EldritchEye, Item::TatteredBlueprint},
         5,
         1,
         6,
         {1, 0, 0, 0, 0, 1},
         true,
         "TatteredBlueprintIcon"},
        {"nothing held", {}, 5, 1, 1, {1, 0, 0, 0, 0, 0}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->enhancers.clear();
        for (Item k : c.held) Own(*bar, k);
        flow->TurnCount = c.turn;
        // Dice of earlier cases stay in the row and have been counted, so the counters start again
        // for each case.
        ResetCounts(*flow);
        Dice& d = Roll(c.rolled);
        // Checked without running a frame: the replacement is finished when the roll call returns.
        EXPECT_EQ(d.value, c.shown);
        EXPECT_EQ(Counts(*flow), c.counts);
        EXPECT_EQ(d.hasRerolled, c.rerolled);
        EXPECT_EQ(FxIcon(d), c.fx);
        EXPECT_EQ(d.fxApplySkill->isAlive(), std::string(c.fx) != "");
        RunFor(2.1f);
        // The roll must settle on the replacement, not on the face first rolled.
        EXPECT_EQ(Face(d), "dice_" + std::to_string(c.shown));
    }
}

TEST_F(DiceRoll, AutoRerollHappensOncePerDie) {
    Own(*bar, Item::TatteredBlueprint);
    Dice& d = Roll(1);
    ASSERT_EQ(d.value, 6);
    ResetCounts(*flow);
    // The blueprint is still held, but this die has used its one replacement, so the 1 stays and
    // only the 1 is counted.
    d.SetValue(1, nullptr);
    EXPECT_EQ(d.value, 1);
    EXPECT_EQ(Counts(*flow), (std::vector<int>{1, 0, 0, 0, 0, 0}));
}

// The roll ends at 2.0 seconds, and the block arrives between 2.5 and 3.2, after the icon has
// shown on the leader. The last wait shows that the six blocks once and the five not at all.
TEST_F(DiceRoll, ThornedRoseBlocksAfterTheRollForASixOnly) {
    Own(*bar, Item::ThornedRose);
    Roll(6);
    Roll(5);
    RunFor(2.5f);  // roll over, the effect on the leader still playing
    EXPECT_EQ(leader->healthBar->block, 0);
    EXPECT_EQ(leader->fxApplySkill->spriteName, "ThornedRoseIcon");
    RunFor(0.7f);
    EXPECT_EQ(leader->healthBar->block, 1);
    RunFor(3.0f);
    EXPECT_EQ(leader->healthBar->block, 1);
}

// The face changes to 3 in the same frame, yet the rose still acts for the 6 while the picture
// ends on the 3.
TEST_F(DiceRoll, AfterRollActsForTheFaceItStartedWith) {
    Own(*bar, Item::ThornedRose);
    Dice& d = Roll(6);
    d.SetValue(3, nullptr);
    RunFor(3.2f);
    EXPECT_EQ(leader->healthBar->block, 1);
    EXPECT_EQ(Face(d), "dice_3");
}

TEST_F(DiceRoll, DieGoneBeforeTheRollEndsGivesNothing) {
    Own(*bar, Item::ThornedRose);
    Own(*bar, Item::CopperGears);
    Roll(6);
    Roll(1);
    RunFor(1.0f);
    // At one second both rolls are half done; the wait that follows goes well past the time at
    // which the block would have come.
    dm->RemoveAllDice(false);
    RunFor(3.0f);
    EXPECT_EQ(leader->healthBar->block, 0);
    EXPECT_EQ(store().LoadInt(ConstKeys::COINS, 0), 0);
}

TEST_F(DiceRoll, BlueprintSixGivesNoRoseBlock) {
    Own(*bar, Item::TatteredBlueprint);
    Own(*bar, Item::ThornedRose);
    Roll(1);
    // Waits past 3.2 seconds, by which a rolled six would have given its block; a six made from a
    // 1 gives none.
    RunFor(3.5f);
    EXPECT_EQ(leader->healthBar->block, 0);
}

TEST_F(DiceRoll, GlassQuillEasesTheLeadersPoisonOnASix) {
    Own(*bar, Item::GlassQuill);
    auto poison = combatant_kit::Record(combatant_kit::Kind::Poison);
    Roll(6);
    // The first six's effect must be over before the poison is added, or it could ease that poison
    // too.
    RunFor(3.5f);
    EXPECT_FALSE(leader->HasStatusEffect(poison)) << "no poison, nothing to ease";

    leader->AddStatusEffect(poison, 3);
    Roll(6);
    Roll(4);
    RunFor(2.5f);
    EXPECT_EQ(leader->GetStatusEffectSkill(poison)->value, 3);
    // Now 3.2 seconds after the second roll: the six has taken one off the poison, 3 to 2, and the
    // four nothing.
    RunFor(0.7f);
    EXPECT_EQ(leader->GetStatusEffectSkill(poison)->value, 2);
}

TEST_F(DiceRoll, CopperGearsWinsACoinForEachRolledOneHeldForTheVictory) {
    store().Save(ConstKeys::COINS, 10);
    // A static total keeps its value between tests, so it gets its starting value here.
    BattleData::coinsWon = 0;
    Own(*bar, Item::CopperGears);
    Roll(1);
    Roll(1);
    Roll(2);
    RunFor(1.9f);
    EXPECT_EQ(BattleData::coinsWon, 0);
    // This crosses the end of the roll at 2.0 seconds: the two ones bring a coin each and the 2
    // none, with no further delay as for the rose.
    RunFor(0.2f);
    EXPECT_EQ(BattleData::coinsWon, 2);
    EXPECT_EQ(store().LoadInt(ConstKeys::COINS, 0), 10) << "not before the victory";
}

TEST_F(DiceRoll, SkillFxWaitsThenShowsTheIcon) {
    Dice& d = Roll(2);
    // Stopped first, so that a live effect later can only come from the routine.
    d.fxApplySkill->Stop(true);
    auto burn = combatant_kit::Record(combatant_kit::Kind::Burn, "BurnIcon");
    auto handle = d.StartRoutine(d.ApplySkillFx(burn));
    RunFor(0.4f);
    EXPECT_FALSE(d.fxApplySkill->isAlive());
    // The icon appears between 0.4 and 0.6 seconds, and the routine runs on after that, ending
    // before 1.1.
    RunFor(0.2f);
    EXPECT_EQ(FxIcon(d), "BurnIcon");
    EXPECT_TRUE(d.fxApplySkill->isAlive());
    EXPECT_TRUE(handle.IsRunning());
    RunFor(0.5f);
    EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
