// Every dice operation of the dice row: the row it leaves, the faces it counts,
// the roll sounds it plays and the run's smooth-operator flag.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/store_achievements.h"
#include "dice_kit.h"
#include "engine/headless/audio_event.h"
#include "support/app_fixture.h"

namespace {

using namespace dice_kit;
using AudioKind = engine::AudioEvent::Kind;
using Rows = std::vector<std::string>;

// Drives one shared dice row: a test fills it from text, calls an operation and compares what is
// left, mostly without running a frame in between. The fixture builds the sound manager, the flow
// manager and the row, then runs one frame so that they have started before a test acts. Filling
// the row is itself done by rolling, so it raises the face counters and plays sounds; tests that
// check either one clear it between the fill and the operation. The tests after the table follow
// single dice by pointer, through removal over several frames, refused faces and the rule of one
// manager.
class DiceOps : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Sounds();
        flow = &Flow();
        dm = &Manager();
        RunFrames(1);
    }
    // The die text matches the pattern: "?" any face, "o" any odd face, else exact.
    static bool Matches(const std::string& pattern, const std::string& die) {
        // A wildcard stands for the face alone, and the marks after it must still be equal: "?b"
        // takes "2b" but not "2", and "o" takes "3" but not "4".
        if (pattern[0] == '?' || pattern[0] == 'o') {
            const int face = die[0] - '0';
            if (face < 1 || face > 6 || (pattern[0] == 'o' && face % 2 == 0)) return false;
            return pattern.substr(1) == die.substr(1);
        }
        return pattern == die;
    }
    // Counts from the last ClearEvents, so the events must be cleared after a fill or the fill's
    // own rolls are included.
    int RollSounds() { return audio.Count(AudioKind::Play, "RollDice"); }
    // The default is true too, so a missing key reads like an untouched flag, and false can only
    // come from a stored value.
    bool Flag() { return store().LoadBool(StoreAchievements::ACH_SMOOTH_OPERATOR, true); }

    FlowManager* flow = nullptr;
    DiceManager* dm = nullptr;
};

// All cases share one manager, so the loop has to restore the row, the flag, the counters and the
// events before each operation.
TEST_F(DiceOps, OperationTable) {
    struct Case {
        const char* name;
        Rows before;
        std::function<void(DiceManager&)> op;
        Rows after;           // "?" any face, "o" any odd face
        // Order does not matter: "62" asks for one six, one two and a total of two.
        std::string counted;  // faces the op counts; "?" stands for any face
        // This need not equal the number of dice made: a split makes two dice with three sounds,
        // while rerolling a row of two plays one.
        int sounds;
        // It turns false where a reroll took place. Rerolling the lowest of an empty row or asking
        // for the value 7 changes nothing and leaves it true, and so does turning a burned die
        // into a 1.
        bool flag;  // the flag afterwards (it starts true)
    };
    // The operation reads its number from a field, so the field is set right before the call. Dice
    // are taken from the front and one already burned uses up a place: two on 3b 4 5 gives 3b 4b
    // 5.
    auto burn = [](int n) {
        return [n](DiceManager& d) {
            d.burnDiceCount = n;
            d.BurnDice();
        };
    };
    auto shock = [](int n) {
        return [n](DiceManager& d) {
            d.shockedDiceCount = n;
            d.ShockDice();
        };
    };
    // Marks survive the change to 1, and a number above the row's size stops at the last die: five
    // on 4 5b gives 1 1b and counts two ones.
    auto chill = [](int n) {
        return [n](DiceManager& d) {
            d.chilledDiceCount = n;
            d.ReduceDicesToOne();
        };
    };
    // The first of the lowest dice is doubled where it lies and keeps its marks: 5 2s 2 becomes 5
    // 4s 2. Above six the die takes the 6 and the rest becomes a new die at the end: 4 doubles to
    // 8, so 5 4 becomes 5 6 2.
    auto dbl = [](DiceManager& d) { d.DoubleLowestDiceValueAndHandleOverflow(nullptr); };
    // clang-format off
    const Case cases[] = {
        {"roll two fixed", {"1"}, [](DiceManager& d) { d.RollDice(2, 4, nullptr); },
            {"1", "4", "4"}, "44", 2, true},
        {"roll random", {}, [](DiceManager& d) { d.RollDice(3, 0, nullptr); },
            {"?", "?", "?"}, "???", 3, true},
        {"roll none", {"2"}, [](DiceManager& d) { d.RollDice(0, 4, nullptr); },
            {"2"}, "", 0, true},
        {"reroll adds one quietly", {"2"}, [](DiceManager& d) { d.RerollDice(); },
            {"2", "?"}, "?", 0, false},
        {"reroll lowest to six", {"3", "3", "1b", "1"},
            [](DiceManager& d) { d.RerollLowestDice(nullptr, 6); },
            {"3", "3", "1", "6"}, "6", 1, false},
        {"reroll lowest at random", {"4b", "2s"},
            [](DiceManager& d) { d.RerollLowestDice(nullptr, 0); },
            {"4b", "?"}, "?", 1, false},
        {"reroll lowest on empty row", {}, [](DiceManager& d) { d.RerollLowestDice(nullptr, 6); },
            {}, "", 0, true},
        {"reroll all keeps marks", {"2b", "5"}, [](DiceManager& d) { d.RerollAllDice(nullptr); },
            {"?b", "?"}, "??", 1, false},
        {"fresh dice", {"1", "2", "3", "4"}, [](DiceManager& d) { d.RollAllDiceAgain(); },
            {"?", "?", "?"}, "???", 0, true},
        {"double the first lowest", {"5", "2s", "2"}, dbl, {"5", "4s", "2"}, "4", 1, true},
        {"double with overflow", {"5", "4"}, dbl, {"5", "6", "2"}, "62", 2, true},
        {"double three to six", {"3", "5"}, dbl, {"6", "5"}, "6", 1, true},
        {"double a six", {"6"}, dbl, {"6", "6"}, "66", 2, true},
        {"double on empty row", {}, dbl, {}, "", 0, true},
        {"split seven", {"5"}, [](DiceManager& d) { d.SplitDiceValue(7, nullptr); },
            {"5", "3", "4"}, "34", 3, true},
        {"split twelve", {}, [](DiceManager& d) { d.SplitDiceValue(12, nullptr); },
            {"6", "6"}, "66", 3, true},
        {"split one", {}, [](DiceManager& d) { d.SplitDiceValue(1, nullptr); },
            {"1", "1"}, "11", 3, true},
        {"split zero", {}, [](DiceManager& d) { d.SplitDiceValue(0, nullptr); },
            {"1", "1"}, "11", 3, true},
        {"flip", {"1", "6s", "3"}, [](DiceManager& d) { d.FlipAllDice(nullptr); },
            {"6", "1s", "4"}, "614", 0, true},
        {"even to odd", {"2", "3", "6b"}, [](DiceManager& d) { d.ChangeAllEvenDiceToOdd(nullptr); },
            {"o", "3", "ob"}, "??", 0, true},
        {"burn two, first already burned", {"3b", "4", "5"}, burn(2),
            {"3b", "4b", "5"}, "", 0, true},
        {"shock one", {"2", "2"}, shock(1), {"2s", "2"}, "", 0, true},
        {"chill more than there are", {"4", "5b"}, chill(5), {"1", "1b"}, "11", 0, true},
        {"unburn one", {"2", "2b", "3b"}, [](DiceManager& d) { d.RemoveBurn(1); },
            {"2", "2", "3b"}, "", 0, true},
        {"unburn all", {"2b", "3s", "4b"}, [](DiceManager& d) { d.RemoveAllBurn(); },
            {"2", "3s", "4"}, "", 0, true},
        {"first burned to one", {"4", "5b", "6b"},
            [](DiceManager& d) { d.RemoveOneBurnedDiceAndRerollToOne(nullptr); },
            {"4", "1", "6b"}, "1", 0, true},
        {"no burned die", {"4"},
            [](DiceManager& d) { d.RemoveOneBurnedDiceAndRerollToOne(nullptr); },
            {"4"}, "", 0, true},
        {"first shocked unshocked", {"4", "5s", "6s"},
            [](DiceManager& d) { d.RemoveOneShockedDice(nullptr); },
            {"4", "5", "6s"}, "", 0, true},
        {"clear at once", {"1", "2"}, [](DiceManager& d) { d.RemoveAllDice(false); },
            {}, "", 0, true},
        {"clear shrinking", {"1", "2"}, [](DiceManager& d) { d.RemoveAllDice(true); },
            {}, "", 0, true},
        {"with value", {"3", "4", "3"}, [](DiceManager& d) { d.RerollDiceWithValue(3, 6); },
            {"6", "4", "6"}, "66", 0, false},
        {"with a value outside the faces", {"4"},
            [](DiceManager& d) { d.RerollDiceWithValue(7, 6); },
            {"4"}, "", 0, true},
        {"test dice", {}, [](DiceManager& d) { d.TestDices(); },
            {"1", "2", "3", "4", "5", "6", "1", "2", "3", "4", "5", "6"}, "123456123456", 0, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing without shrinking empties the row at once; the frame after it lets the
        // destroyed objects go before new dice are made.
        dm->RemoveAllDice(false);
        RunFrames(1);
        Fill(*dm, c.before);
        // An earlier reroll case may have stored false, so the flag is set again each time.
        store().Save(StoreAchievements::ACH_SMOOTH_OPERATOR, true);
        ResetCounts(*flow);
        audio.ClearEvents();

        // No frame runs between the operation and the checks, so its results must be in place when
        // the call returns, even for clearing with shrinking.
        c.op(*dm);

        const Rows got = Row(*dm);
        // A wrong size ends the whole test here, because the loop below indexes both rows with the
        // same i.
        ASSERT_EQ(got.size(), c.after.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(Matches(c.after[i], got[i])) << i << ": " << got[i];
        std::vector<int> counts = Counts(*flow);
        int total = 0;
        for (int n : counts) total += n;
        // The total is what checks a "?", since the loop below skips it; it also catches a face
        // counted beyond those listed.
        EXPECT_EQ(total, static_cast<int>(c.counted.size()));
        for (char f : c.counted) {
            if (f == '?') continue;
            // Each listed face uses up one count, so "66" needs a six counter of at least 2: it is
            // compared at 2, then at 1.
            EXPECT_GE(counts[static_cast<size_t>(f - '1')]--, 1) << f;
        }
        EXPECT_EQ(RollSounds(), c.sounds);
        EXPECT_EQ(Flag(), c.flag);
        // The marking operations must put their number back to zero, or the next call would mark
        // dice again.
        EXPECT_EQ(dm->burnDiceCount + dm->shockedDiceCount + dm->chilledDiceCount, 0);
    }
}

// The 3 is burned beforehand and still comes back as the first of the two, so the returned list
// holds the dice chosen, not just those that changed.
TEST_F(DiceOps, MarkingOperationsReturnTheDiceTheyTouched) {
    Fill(*dm, {"3b", "4", "5", "6"});
    const std::vector<Dice*> dice = dm->GetDice();
    dm->burnDiceCount = 2;
    auto burned = dm->BurnDice();
    ASSERT_EQ(burned.size(), 2u);
    EXPECT_EQ(burned[0].Get(), dice[0]);
    EXPECT_EQ(burned[1].Get(), dice[1]);

    dm->shockedDiceCount = 3;
    auto shocked = dm->ShockDice();
    ASSERT_EQ(shocked.size(), 3u);
    EXPECT_EQ(shocked[2].Get(), dice[2]);

    dm->chilledDiceCount = 9;
    EXPECT_EQ(dm->ReduceDicesToOne().size(), 4u);
    // Nothing set: the next call touches nothing.
    EXPECT_TRUE(dm->BurnDice().empty());
}

TEST_F(DiceOps, RemovedDiceLeaveAtOnceAndAreGoneByTheNextFrame) {
    Fill(*dm, {"3", "1", "1"});
    Dice* lowest = dm->GetDice()[1];
    // A raw pointer cannot tell whether its die still exists; the ref turns false once the die is
    // destroyed.
    engine::Ref<Dice> ref(lowest);
    // Of the two ones the first goes and the new die joins at the end: 3 1 1 becomes 3 1 2.
    dm->RerollLowestDice(nullptr, 2);
    EXPECT_EQ(Row(*dm), (Rows{"3", "1", "2"}));
    RunFrames(1);
    EXPECT_FALSE(ref);

    std::vector<engine::Ref<Dice>> all;
    // The refs are collected before the removal, because the row no longer lists the dice right
    // after it.
    for (Dice* d : dm->GetDice()) all.emplace_back(d);
    dm->RemoveAllDice(true);
    EXPECT_EQ(dm->row()->Count(), 0);
    RunFor(0.1f);
    EXPECT_TRUE(all[0]) << "still shrinking";
    // That makes 0.4 seconds in all, by which time the shrinking is over and the objects are gone.
    RunFor(0.3f);
    for (const auto& d : all) EXPECT_FALSE(d);
}

TEST_F(DiceOps, InvalidFacesMakeNoDieAndChangeNoFace) {
    Fill(*dm, {"4"});
    ResetCounts(*flow);
    audio.ClearEvents();
    const char* kWarning = "Invalid dice value. Must be between 1 and 6.";

    // The face is refused once for the whole call, not per die: two dice of face 7 and one of face
    // -1 give two warnings.
    dm->RollDice(2, 7, nullptr);
    dm->RollDice(1, -1, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, kWarning), 2);
    EXPECT_EQ(RollSounds(), 0);

    // A split above twelve would need a seventh face: only the six is made.
    dm->SplitDiceValue(13, nullptr);
    // Thirteen splits into 6 and 7; the 6 joins the row and the 7 brings the third warning.
    EXPECT_EQ(Row(*dm), (Rows{"4", "6"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, kWarning), 3);

    // A target without a picture leaves the die as it is.
    dm->RerollDiceWithValue(4, 9);
    EXPECT_EQ(Row(*dm), (Rows{"4", "6"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Dice rerolled to 6"), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, kWarning), 4);
    // Only the six from the split is counted: the 4 was rolled before the reset, and refused faces
    // add nothing.
    EXPECT_EQ(Counts(*flow), (std::vector<int>{0, 0, 0, 0, 0, 1}));
}

TEST_F(DiceOps, OneManagerAndItsTestDiceAtTheFirstFrame) {
    {
        // A later copy removes its own object.
        engine::BuildScope scope;
        auto& copy = GameObject::Create("Copy");
        copy.AddComponent<HorizontalLayoutManager>();
        copy.AddComponent<DiceManager>();
    }
    RunFrames(1);
    EXPECT_EQ(DiceManager::Instance, dm);
    EXPECT_EQ(engine::World::Instance().FindObjectsOfType<DiceManager>().size(), 1u);

    // The first manager has to be gone before the next is built, since a second one would remove
    // its own object as the copy did.
    engine::Destroy(&dm->gameObject());
    RunFrames(1);
    EXPECT_EQ(DiceManager::Instance, nullptr);
    {
        engine::BuildScope scope;
        auto& obj = GameObject::Create("TestRow");
        obj.AddComponent<HorizontalLayoutManager>();
        auto& test = obj.AddComponent<DiceManager>();
        test.diceObj = DiceTemplate();
        // Set inside the build scope, before the manager wakes, so that its first frame already
        // finds the setting and the die template.
        test.isTestDice = true;
        dm = &test;
    }
    EXPECT_TRUE(Row(*dm).empty());
    RunFrames(1);
    EXPECT_EQ(Row(*dm), (Rows{"1", "2", "3", "4", "5", "6", "1", "2", "3", "4", "5", "6"}));
}

}  // namespace
