// The slot rules a card tests dropped dice against, their refusals, and the
// Added count-down over several dice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/enhancer_actions.h"
#include "battle/flow_manager.h"
#include "card_kit.h"
#include "support/app_fixture.h"

namespace {

using namespace card_kit;

class CardSlots : public CardFixture {};

TEST_F(CardSlots, RuleTable) {
    struct Case {
        DiceType type;
        int min, max, single;
        const char* accepted;  // faces 1..6 accepted, as digits
    };
    // The inverted range 4 to 2 contains no face, and the type value 9 matches no rule; both must
    // refuse every face rather than fall back to accepting.
    const Case cases[] = {
        {DiceType::Single, 1, 6, 4, "4"},     {DiceType::Single, 1, 6, 0, ""},
        {DiceType::Even, 1, 6, 0, "246"},     {DiceType::Odd, 1, 6, 0, "135"},
        {DiceType::Ranges, 2, 4, 0, "234"},   {DiceType::Ranges, 5, 5, 0, "5"},
        {DiceType::Ranges, 4, 2, 0, ""},      {DiceType::All, 1, 6, 0, "123456"},
        {DiceType::Added, 1, 6, 0, "123456"}, {static_cast<DiceType>(9), 1, 6, 4, ""},
    };
    // A Single rule with the value 0 can never match, as faces start at 1. That makes it a filler
    // that refuses everything, which the second case of the table confirms.
    const Card::SlotRule refuseAll{DiceType::Single, 1, 6, 0, 0};
    for (const Case& c : cases) {
        const Card::SlotRule rule{c.type, c.min, c.max, 0, c.single};
        // Each slot and field set in turn; the others refuse every face, so
        // only the one under test can accept.
        for (int slot : {1, 2}) {
            for (bool upgraded : {false, true}) {
                auto d = Record();
                d->hasTwoSlots = true;
                for (int s : {1, 2})
                    for (bool u : {false, true}) SetRule(*d, s, u, refuseAll);
                // Must come after the loop that fills all four rules, or the rule under test would
                // be overwritten.
                SetRule(*d, slot, upgraded, rule);
                Card& card = Ready(d, upgraded);
                std::string got;
                for (int face = 1; face <= 6; ++face) {
                    if (card.ValidateDiceValue(face, slot)) got += std::to_string(face);
                    // 3 - slot names the other slot: 1 gives 2 and 2 gives 1. That slot refuses
                    // everything, so an accepted face here would mean the rule was read from the
                    // wrong fields.
                    EXPECT_FALSE(card.ValidateDiceValue(face, 3 - slot));
                }
                EXPECT_EQ(got, c.accepted) << "rule " << static_cast<int>(c.type) << " slot "
                                           << slot << " upgraded " << upgraded;
            }
        }
    }
    // A face refused by a rule is an ordinary answer and logs nothing, unlike the bad arguments in
    // the next test.
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
}

TEST_F(CardSlots, RefusalsAreLogged) {
    const char* kFace = "Dice value out of range. It must be between 1 and 6.";
    const char* kSlot = "Invalid slot number or no second slot.";
    struct Case {
        bool twoSlots;
        int face, slot;
        const char* error;
    };
    // The face is checked before the slot: face 7 on the missing slot 2 is wrong in both ways but
    // reports the face alone. Slot 2 is valid only when the record has two slots.
    const Case cases[] = {
        {false, 7, 1, kFace}, {false, 0, 1, kFace}, {false, 7, 2, kFace},  {false, 3, 2, kSlot},
        {true, 3, 3, kSlot},  {true, 3, 0, kSlot},  {true, 3, 2, nullptr},
    };
    for (const Case& c : cases) {
        auto d = Record();
        d->hasTwoSlots = c.twoSlots;
        d->slot2DiceType = DiceType::All;
        Card& card = Ready(d);
        // Cleared after the card is built, so the counts cover the validation call alone.
        log.Clear();
        EXPECT_EQ(card.ValidateDiceValue(c.face, c.slot), c.error == nullptr);
        EXPECT_EQ(log.CountAt(engine::LogLevel::Error), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_EQ(log.Count(engine::LogLevel::Error, c.error), 1);
        }
    }
}

TEST_F(CardSlots, BothSlotsWantADie) {
    auto two = Record();
    two->hasTwoSlots = true;
    Card& pair = Ready(two);
    Card& single = Ready(Record());
    // A card with one slot passes even with nothing in it, so true does not prove that a die is
    // there. Only a card with two slots has to wait for both, in whichever order they are filled.
    EXPECT_TRUE(single.ValidateBothSlots());
    EXPECT_FALSE(pair.ValidateBothSlots());
    Place(pair, 2, 4);
    EXPECT_FALSE(pair.ValidateBothSlots());
    Place(pair, 1, 3);
    EXPECT_TRUE(pair.ValidateBothSlots());
}

TEST_F(CardSlots, AddedCountingTable) {
    struct Case {
        const char* name;
        int added, addedUpgraded;
        bool upgraded;
        std::vector<int> faces;
        std::vector<std::string> texts;  // slot 1 after each die
        int plays;
    };
    // The count goes down by each face and the card plays at zero or below, then starts again from
    // the full number. With 7 and the faces 6, 6 the text goes from 1* to 7*: the surplus of 5 is
    // dropped. With 4, a single 6 is enough to fire.
    const Case cases[] = {
        {"short of the number", 7, 5, false, {3}, {"4*"}, 0},
        {"reaching it fires", 7, 5, false, {3, 5}, {"4*", "7*"}, 1},
        {"exactly reaching it", 7, 5, false, {6, 1}, {"1*", "7*"}, 1},
        {"excess is not carried", 7, 5, false, {6, 6, 6, 6}, {"1*", "7*", "1*", "7*"}, 2},
        {"one die beyond at once", 4, 5, false, {6, 2, 2}, {"4*", "2*", "4*"}, 2},
        {"upgraded number", 10, 5, true, {4, 3}, {"1*", "5*"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = Record();
        // Energy 9 is far more than the two plays a case reaches, so no case runs out of it.
        d->energyCount = d->energyCountUpgraded = 9;
        d->slot1DiceType = d->slot1UpgradedDiceType = DiceType::Added;
        d->slot1AddedNumber = c.added;
        d->slot1UpgradedAddedNumber = c.addedUpgraded;
        Card& card = Ready(d, c.upgraded);
        EXPECT_TRUE(card.IsAddedCard());
        EXPECT_EQ(SlotText(card, 1), std::to_string(c.upgraded ? c.addedUpgraded : c.added) + "*");
        log.Clear();
        for (size_t i = 0; i < c.faces.size(); ++i) {
            card.AdjustAddedValue(c.faces[i]);
            EXPECT_EQ(SlotText(card, 1), c.texts[i]) << "after die " << i;
        }
        const std::string warning = std::string("No ") + (c.upgraded ? "upgraded" : "base") +
                                    " action assigned for cardRef: 100";
        // The record's cardRef has no entry in the effect table, so each play leaves one warning,
        // and counting warnings counts plays. The energy check confirms the number independently.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, warning), c.plays);
        EXPECT_EQ(card.currentEnergy, 9 - c.plays);
    }
}

TEST_F(CardSlots, AddedTestReadsTheBaseRuleOnly) {
    auto d = Record();
    d->slot1DiceType = DiceType::Added;
    d->slot1AddedNumber = 6;
    d->slot1UpgradedDiceType = DiceType::Even;
    Card& upgraded = Ready(d, true);
    // IsAddedCard looks at the base type even on an upgraded card, while the slot text and the
    // face check use the upgraded rule. A record therefore has to be Added on both sides for the
    // three to agree.
    EXPECT_TRUE(upgraded.IsAddedCard());
    EXPECT_EQ(SlotText(upgraded, 1), "Even");
    EXPECT_FALSE(upgraded.ValidateDiceValue(3, 1));

    auto e = Record();
    e->slot1UpgradedDiceType = DiceType::Added;
    // The reverse case: Added on the upgraded side alone does not make an Added card.
    EXPECT_FALSE(Ready(e, true).IsAddedCard());
}

TEST_F(CardSlots, AddedRemainderOutlivesTheTurn) {
    auto d = Record();
    d->slot1DiceType = DiceType::Added;
    d->slot1AddedNumber = 9;
    Card& card = Ready(d);
    card.AdjustAddedValue(5);
    // Restoring energy must not touch the count: 9 - 5 leaves 4, and the later 4 brings it to
    // zero, plays once and sets it back to 9.
    card.RestoreEnergy();
    EXPECT_EQ(card.currentAddedNumber, 4);
    card.AdjustAddedValue(4);
    EXPECT_EQ(card.currentAddedNumber, 9);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No base action assigned for cardRef: 100"), 1);
}

}  // namespace
