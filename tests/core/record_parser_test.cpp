/*
 * Pins how JSON records become typed game data: which forms a field may take, what stands in for a
 * missing or bad one, and the exact error that names record, file and field. Tests build records
 * in memory, hand them to a parse function and compare both the result and the captured log.
 * Skills are parsed before enemies, because enemy entries point at skill records.
 */
#include "core/record_parser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/log.h"

namespace {

using nlohmann::json;

// Makes a record as if it had been loaded from a file. The file and the name matter even though
// nothing is read from disk, because every error text quotes both.
engine::AssetRecord Rec(std::string file, std::string name, json fields) {
    engine::AssetRecord r;
    r.file = std::move(file);
    r.name = std::move(name);
    r.fields = std::move(fields);
    return r;
}

TEST(RecordParser, ReadsEveryCardFieldByNameOrNumber) {
    engine::LogCapture cap;
    // Enum fields come in both forms here: cardType 1 reads as Defence and slot2DiceType 2 as Odd,
    // while cardRef and cardRarity are given by name.
    const auto cards = ParseCardRecords({Rec("cards.json", "card_twin",
                                             {{"cardType", 1},
                                              {"cardRef", "Card100"},
                                              {"cardRarity", "Epic"},
                                              {"cardId", "twin"},
                                              {"cardName", "Twin"},
                                              {"cardDescription", "twin_desc"},
                                              {"energyCount", 2},
                                              {"energyCountUpgraded", 3},
                                              {"effectAmount", -4},
                                              {"hasTwoSlots", true},
                                              {"slot1DiceType", "Ranges"},
                                              {"slot1MinRange", 2},
                                              {"slot1MaxRange", 4},
                                              {"slot2DiceType", 2},
                                              {"slot2SingleValue", 5},
                                              {"slot1UpgradedDiceType", "Added"},
                                              {"slot1UpgradedAddedNumber", 9},
                                              {"slot2UpgradedDiceType", "All"},
                                              {"slot2UpgradedMaxRange", 3},
                                              {"someFutureField", {1, 2}}})});
    // Fatal, as cards[0] is read right after; the same holds for the other size checks in these
    // tests.
    ASSERT_EQ(cards.size(), 1u);
    const CardData& c = *cards[0];
    EXPECT_EQ(c.name, "card_twin");
    EXPECT_EQ(c.cardType, CardData::CardType::Defence);
    EXPECT_EQ(c.cardRef, CardRef::Card100);
    EXPECT_EQ(c.cardRarity, CardData::CardRarity::Epic);
    EXPECT_EQ(c.cardId, "twin");
    EXPECT_EQ(c.cardName, "Twin");
    EXPECT_EQ(c.cardDescription, "twin_desc");
    EXPECT_EQ(c.energyCount, 2);
    EXPECT_EQ(c.energyCountUpgraded, 3);
    EXPECT_EQ(c.effectAmount, -4);
    EXPECT_TRUE(c.hasTwoSlots);
    EXPECT_EQ(c.slot1DiceType, CardData::DiceType::Ranges);
    EXPECT_EQ(c.slot1MinRange, 2);
    EXPECT_EQ(c.slot1MaxRange, 4);
    EXPECT_EQ(c.slot2DiceType, CardData::DiceType::Odd);
    EXPECT_EQ(c.slot2SingleValue, 5);
    EXPECT_EQ(c.slot2MinRange, 1);  // untouched fields keep their defaults
    EXPECT_EQ(c.slot1UpgradedDiceType, CardData::DiceType::Added);
    EXPECT_EQ(c.slot1UpgradedAddedNumber, 9);
    // Upgraded slots have defaults of their own: slot1MaxRange is 4 in this record, yet the
    // upgraded maximum stays 6 and does not follow it.
    EXPECT_EQ(c.slot1UpgradedMaxRange, 6);
    EXPECT_EQ(c.slot2UpgradedDiceType, CardData::DiceType::All);
    EXPECT_EQ(c.slot2UpgradedMaxRange, 3);
    // The record also holds someFutureField, so an empty log shows that an unknown field is passed
    // over without a word.
    EXPECT_EQ(cap.Entries().size(), 0u);
}

TEST(RecordParser, MissingFieldsTakeDefaultsSilently) {
    engine::LogCapture cap;
    // cardId is given because it is the one card field whose absence logs an error, which would
    // spoil the empty log expected below.
    const auto cards = ParseCardRecords({Rec("cards.json", "card_bare", {{"cardId", "bare"}})});
    ASSERT_EQ(cards.size(), 1u);
    const CardData& c = *cards[0];
    EXPECT_EQ(c.cardType, CardData::CardType::Attack);
    EXPECT_EQ(c.cardRef, CardRef::Card1);
    EXPECT_EQ(c.cardRarity, CardData::CardRarity::Starter);
    EXPECT_FALSE(c.hasTwoSlots);
    // The four dice slots share one set of defaults: Single, range 1 to 6, added number 0, single
    // value 0. The tuples must list their members in the order of the names bound here; lo and hi
    // swapped in one of them would fail for that slot alone.
    for (auto [type, lo, hi, added, single] :
         {std::tuple{c.slot1DiceType, c.slot1MinRange, c.slot1MaxRange, c.slot1AddedNumber,
                     c.slot1SingleValue},
          std::tuple{c.slot2DiceType, c.slot2MinRange, c.slot2MaxRange, c.slot2AddedNumber,
                     c.slot2SingleValue},
          std::tuple{c.slot1UpgradedDiceType, c.slot1UpgradedMinRange, c.slot1UpgradedMaxRange,
                     c.slot1UpgradedAddedNumber, c.slot1UpgradedSingleValue},
          std::tuple{c.slot2UpgradedDiceType, c.slot2UpgradedMinRange, c.slot2UpgradedMaxRange,
                     c.slot2UpgradedAddedNumber, c.slot2UpgradedSingleValue}}) {
        EXPECT_EQ(type, CardData::DiceType::Single);
        EXPECT_EQ(lo, 1);
        EXPECT_EQ(hi, 6);
        EXPECT_EQ(added, 0);
        EXPECT_EQ(single, 0);
    }
    EXPECT_EQ(cap.Entries().size(), 0u);
}

TEST(RecordParser, BadFieldLogsOneErrorAndKeepsItsDefault) {
    // One bad field, the complete error it must cause, and a check that the field still has its
    // default afterwards.
    struct Case {
        json fields;
        std::string error;
        std::function<bool(const CardData&)> keptDefault;
    };
    // The record and file named here must match those passed to Rec in the loop, or no error text
    // would compare equal.
    const std::string at = "Record \"card_strike\" in cards.json: field ";
    // Nothing is bent to fit. 100 is one past Card100, which is 99; "single" fails because names
    // are matched with their case; 2.5 is not rounded; 1 does not pass for true. 4294967296 is 2
    // to the power of 32: cut down to 32 bits it would become 0 unnoticed, so it has to be refused
    // by range.
    const std::vector<Case> cases = {
        {{{"cardType", "Atack"}},
         at + "\"cardType\": unknown value \"Atack\"",
         [](const CardData& c) { return c.cardType == CardData::CardType::Attack; }},
        {{{"cardRef", 100}},
         at + "\"cardRef\": unknown value 100",
         [](const CardData& c) { return c.cardRef == CardRef::Card1; }},
        {{{"slot1DiceType", "single"}},
         at + "\"slot1DiceType\": unknown value \"single\"",
         [](const CardData& c) { return c.slot1DiceType == CardData::DiceType::Single; }},
        {{{"cardRarity", true}},
         at + "\"cardRarity\": expected a name or number, got true",
         [](const CardData& c) { return c.cardRarity == CardData::CardRarity::Starter; }},
        {{{"slot1MaxRange", "three"}},
         at + "\"slot1MaxRange\": expected a 32-bit integer, got \"three\"",
         [](const CardData& c) { return c.slot1MaxRange == 6; }},
        {{{"slot1MinRange", 2.5}},
         at + "\"slot1MinRange\": expected a 32-bit integer, got 2.5",
         [](const CardData& c) { return c.slot1MinRange == 1; }},
        {{{"slot2MaxRange", 4294967296LL}},
         at + "\"slot2MaxRange\": expected a 32-bit integer, got 4294967296",
         [](const CardData& c) { return c.slot2MaxRange == 6; }},
        {{{"hasTwoSlots", 1}},
         at + "\"hasTwoSlots\": expected true or false, got 1",
         [](const CardData& c) { return !c.hasTwoSlots; }},
        {{{"cardDescription", json::array({"a"})}},
         at + "\"cardDescription\": expected a text, got [\"a\"]",
         [](const CardData& c) { return c.cardDescription.empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // A copy, since the cases are const. The added cardId keeps the missing-key error out of
        // the log, so that the bad field is the only thing left to report.
        json fields = c.fields;
        fields["cardId"] = "strike";
        fields["energyCount"] = 2;
        engine::LogCapture cap;
        const auto cards = ParseCardRecords({Rec("cards.json", "card_strike", fields)});
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_TRUE(c.keptDefault(*cards[0]));
        EXPECT_EQ(cards[0]->energyCount, 2);  // the rest of the record still reads
        // With the next line this says that the expected error is there and that nothing else was
        // logged.
        EXPECT_EQ(cap.Entries().size(), 1u);
        EXPECT_EQ(cap.Count(engine::LogLevel::Error, c.error), 1);
    }
}

TEST(RecordParser, MissingKeyFieldLogsAndKeepsTheRecord) {
    // The parse functions return lists of different types, so each is wrapped to give back just
    // the number of records, which is all this test compares.
    struct Case {
        const char* key;
        std::function<std::size_t(const std::vector<engine::AssetRecord>&)> parse;
    };
    // Each kind of record has its own key field. The enemy parser gets an empty skill list, which
    // is enough as these records have no skillEntries to resolve.
    const std::vector<Case> cases = {
        {"cardId", [](const auto& r) { return ParseCardRecords(r).size(); }},
        {"skillName", [](const auto& r) { return ParseSkillRecords(r).size(); }},
        {"desc", [](const auto& r) { return ParseEnhancerRecords(r).size(); }},
        {"squadId", [](const auto& r) { return ParseSquadRecords(r).size(); }},
        {"eventTitle", [](const auto& r) { return ParseEventRecords(r).size(); }},
        {"enemyId", [](const auto& r) { return ParseEnemyRecords(r, {}).size(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The null is a marker for this loop and is never put into the record: it stands for
        // leaving the field out, while "" is stored as an empty key. Both must give the same
        // "missing" error.
        for (const json& key : {json(nullptr), json("")}) {
            // Every parser gets this field, whether or not its kind uses it. It must log nothing,
            // since the count below leaves room for the key's error alone.
            json fields = {{"health", 3}};
            if (!key.is_null()) fields[c.key] = key;  // absent, then empty
            engine::LogCapture cap;
            EXPECT_EQ(c.parse({Rec("x.json", "rec", fields)}), 1u);
            EXPECT_EQ(cap.Entries().size(), 1u);
            EXPECT_EQ(cap.Count(engine::LogLevel::Error,
                                std::string("Record \"rec\" in x.json: field \"") + c.key +
                                    "\": missing"),
                      1);
        }
    }
}

TEST(RecordParser, EnemySkillEntriesResolveBySkillRecordName) {
    engine::LogCapture cap;
    // The record name and skillName differ on purpose of the lookup: entries below refer to
    // "skill_heal", not to "heal". Poison lands at index 0 and heal at index 1.
    const auto skills = ParseSkillRecords(
        {Rec("skills.json", "skill_poison", {{"skillName", "poison"}, {"skillItem", "Poison"}}),
         Rec("skills.json", "skill_heal", {{"skillName", "heal"}, {"skillItem", 12}})});
    // Five entries: a good one, an unknown skill, one without a skill, a text in place of an
    // object, and a second good one. The three bad ones are dropped whole, so source entry 4 ends
    // up as entry 1 of the result.
    const auto enemies = ParseEnemyRecords(
        {Rec("enemies.json", "enemy_slime",
             {{"enemyId", "slime"},
              {"level", 2},
              {"skillEntries",
               {{{"skillData", "skill_heal"}, {"minSkillValue", 1}, {"maxSkillValue", 3}},
                {{"skillData", "skill_frost"}, {"minSkillValue", 2}},
                {{"minSkillValue", 2}},
                "skill_poison",
                {{"skillData", "skill_poison"}, {"maxSkillValue", 4}}}}})},
        skills);
    ASSERT_EQ(enemies.size(), 1u);
    const auto& entries = enemies[0]->skillEntries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].skillData, skills[1]);  // the loaded record itself
    EXPECT_EQ(entries[0].skillData->skillItem, SkillData::SkillItem::Heal);
    EXPECT_EQ(entries[0].minSkillValue, 1);
    EXPECT_EQ(entries[0].maxSkillValue, 3);
    EXPECT_EQ(entries[1].skillData, skills[0]);
    // This entry gave only a maximum, so its minimum stays at 0.
    EXPECT_EQ(entries[1].minSkillValue, 0);
    EXPECT_EQ(entries[1].maxSkillValue, 4);
    // Bad entries do not cost the enemy its other fields.
    EXPECT_EQ(enemies[0]->level, 2);

    const std::string at = "Record \"enemy_slime\" in enemies.json: field ";
    // The index in the message is the place in the source list, not in the shortened result, so it
    // leads to the right spot in the JSON.
    EXPECT_EQ(cap.Count(engine::LogLevel::Error,
                        at + "\"skillEntries[1].skillData\": unknown skill \"skill_frost\""),
              1);
    EXPECT_EQ(cap.Count(engine::LogLevel::Error, at + "\"skillEntries[2].skillData\": missing"), 1);
    EXPECT_EQ(cap.Count(engine::LogLevel::Error,
                        at + "\"skillEntries[3]\": expected an object, got \"skill_poison\""),
              1);
    // The unknown-skill entry also lacks maxSkillValue; three errors in all show that this is not
    // reported.
    EXPECT_EQ(cap.Entries().size(), 3u);
}

TEST(RecordParser, ListsKeepTheirReadableElements) {
    engine::LogCapture cap;
    // The 3 is not turned into "3" but dropped, and the texts around it close up in their old
    // order.
    const auto squads = ParseSquadRecords({Rec(
        "squads.json", "squad_knight",
        {{"squadId", "knight"}, {"health", 30}, {"cardIds", {"strike", 3, "defend_upgraded"}}})});
    ASSERT_EQ(squads.size(), 1u);
    EXPECT_EQ(squads[0]->cardIds, (std::vector<std::string>{"strike", "defend_upgraded"}));
    EXPECT_EQ(squads[0]->health, 30);

    // Two different faults: choice 1 is no object at all, while choice 2 is a good object with a
    // bad outcome inside.
    const auto events = ParseEventRecords(
        {Rec("events.json", "event_shrine",
             {{"eventTitle", "shrine"},
              {"choices",
               {{{"choiceText", "pray"},
                 {"outcome", {{"health", 10}, {"coins", -5}, {"eliteBattle", 1}}}},
                7,
                {{"choiceText", "leave"}, {"outcome", "nothing"}},
                {{"choiceText", "offer"}, {"outcome", {{"enhancer", 1}, {"smith", -1}}}}}}})});
    ASSERT_EQ(events.size(), 1u);
    const auto& choices = events[0]->choices;
    // Only the 7 is gone, so source choices 2 and 3 are found at 1 and 2.
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].choiceText, "pray");
    EXPECT_EQ(choices[0].outcome.health, 10);
    EXPECT_EQ(choices[0].outcome.coins, -5);
    EXPECT_EQ(choices[0].outcome.eliteBattle, 1);
    // A bad outcome does not remove its choice: the text is kept and the outcome falls back to its
    // defaults, such as health 0.
    EXPECT_EQ(choices[1].choiceText, "leave");
    EXPECT_EQ(choices[1].outcome.health, 0);
    EXPECT_EQ(choices[2].outcome.enhancer, 1);
    EXPECT_EQ(choices[2].outcome.smith, -1);

    EXPECT_EQ(cap.Count(engine::LogLevel::Error,
                        "Record \"squad_knight\" in squads.json: field \"cardIds[1]\": expected a "
                        "text, got 3"),
              1);
    EXPECT_EQ(cap.Count(engine::LogLevel::Error,
                        "Record \"event_shrine\" in events.json: field \"choices[1]\": expected an "
                        "object, got 7"),
              1);
    // For a nested field the message gives the whole path, the source index first and then the
    // member.
    EXPECT_EQ(cap.Count(engine::LogLevel::Error,
                        "Record \"event_shrine\" in events.json: field \"choices[2].outcome\": "
                        "expected an object, got \"nothing\""),
              1);
    // One capture spans both parses: one error from the squad and two from the event.
    EXPECT_EQ(cap.Entries().size(), 3u);
}

}  // namespace
