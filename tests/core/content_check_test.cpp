// The content check's rules beyond the damage a player meets most: the
// record file shape, names and kinds the battle looks up, values no battle can
// be fought with, sounds and pictures. Each case damages a copy of the shipped
// content; the check names file, record and field, and `app --check-content`
// run on that copy fails without crashing.
#include "core/content_check.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/content_copy.h"

namespace {

using nlohmann::json;
using testing_support::ContentCopy;

// One way to damage the content and the finding it must cause. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits or underscores.
struct Rule {
    const char* name;
    std::function<void(ContentCopy&)> apply;
    ContentFinding expected;  // the message: exact
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Rule.
// Without it a failing case would print the struct as raw bytes.
void PrintTo(const Rule& rule, std::ostream* out) {
    *out << rule.name;
}

// Removes the records of `file` for which `drop(fields)` holds.
void DropRecords(const ContentCopy& c, const std::string& file,
                 const std::function<bool(const json&)>& drop) {
    // The predicate sees only the "fields" object, not the record's name or labels. Several
    // records may go in one call.
    auto doc = c.Read("records/" + file);
    auto& list = doc["records"];
    // Erasing invalidates the iterator, so the loop continues from the one erase returns and steps
    // forward only past a kept record. The end is asked for anew each round because it moves as
    // well.
    for (auto it = list.begin(); it != list.end();)
        it = drop((*it)["fields"]) ? list.erase(it) : it + 1;
    // Until this write the records are gone only in memory, and the check reads the files.
    c.Write("records/" + file, doc);
}

// Changes each sound entry with the given name. If none matches, the table is written back
// unedited and the case fails because its finding does not appear.
void EditSound(const ContentCopy& c, const std::string& name,
               const std::function<void(json& entry)>& edit) {
    auto doc = c.Read("sounds.json");
    // The reference matters: a copy of the entry would take the edit and leave the document as it
    // was.
    for (auto& e : doc["sounds"])
        if (e["name"] == name) edit(e);
    c.Write("sounds.json", doc);
}

// A text of `depth` lists inside each other around `inner`.
std::string Nested(int depth, const std::string& inner = "1") {
    // Nested(2) gives "[[1]]". Building plain text avoids creating and serializing a json tree
    // hundreds of thousands of levels deep in the test itself.
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Replaces the whole file with raw text, for content that is not produced by dumping a document.
// The stream is a temporary, so it is flushed and closed at the end of the statement, before the
// check opens the file.
void WriteText(const ContentCopy& c, const std::string& relative, const std::string& text) {
    std::ofstream(c.File(relative), std::ios::binary | std::ios::trunc) << text;
}

// Takes the name without its extension. Removing a file that does not exist raises no error here,
// so a misspelled name shows up only as a missing finding.
void RemovePicture(ContentCopy& c, const std::string& name) {
    std::filesystem::remove(c.sources().pictures / (name + ".png"));
}

// Returns the command's exit code, or -1 if it did not exit normally. A crash appears either as -1
// or as the shell's 128 plus the signal number, such as 139 for a segmentation fault on Linux, so
// it cannot pass for the 1 the test expects.
int ExitCode(const std::string& command) {
    const int raw = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Adds nothing to the base; it exists to carry the Rule parameter and to give the cases their
// suite name.
class ContentRules : public ::testing::TestWithParam<Rule> {};

// Runs each damage through both routes: CheckContent in this process for the exact finding, then
// the app as a child process for its exit code.
TEST_P(ContentRules, ReportTheRecordAndFieldAndFailTheCommandLineCheck) {
    // A copy for each case, so the damage of one does not reach the next.
    ContentCopy content;
    // Run from inside the copy, the app reads its data/ and assets/.
    const auto app = content.LinkAssets(DICESQUAD_APP);
    // Must come before both checks, since they read the same damaged files.
    GetParam().apply(content);
    const auto findings = CheckContent(content.sources());
    // Gathered only for the failure message, so a reworded finding can be compared with the
    // expected one at once.
    std::string listed;
    for (const auto& f : findings) listed += "  " + FormatFinding(f) + "\n";
    // The finding must match in file, record, field and message. Further findings are allowed,
    // because one damage can break several rules.
    EXPECT_NE(std::find(findings.begin(), findings.end(), GetParam().expected), findings.end())
        << "expected " << FormatFinding(GetParam().expected) << "\nfound:\n"
        << listed;
    // The quotes keep a path with spaces as one word for the shell.
    std::string command = "'";
    command.append(app.string()).append("' --check-content");
    // Exactly 1, not merely non-zero, so that a crash or a command that could not be started (127
    // from the shell) does not count as a reported problem.
    EXPECT_EQ(ExitCode(command), 1);
}

// Each case gives the damage and then the finding as file, record, field and message. An empty
// record or field means that the finding concerns the file or record as a whole, or that its
// message already names the place. The lambda at the end turns the rule's name into the test's
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentRules,
    ::testing::Values(
        Rule{"LabelsNotAList",
             [](const ContentCopy& c) {
                 // Picks the record by position, so this case relies on skill_attack being the
                 // first record of the file.
                 auto doc = c.Read("records/skills.json");
                 doc["records"][0]["labels"] = "skill";
                 c.Write("records/skills.json", doc);
             },
             {"skills.json", "skill_attack", "labels", "must be a list of texts"}},
        Rule{"UnknownLabel",
             [](const ContentCopy& c) {
                 auto doc = c.Read("records/events.json");
                 // The braces make a list with one text, so the shape is right and only the word
                 // is wrong: the kind is "event", not "events".
                 doc["records"][0]["labels"] = {"events"};
                 c.Write("records/events.json", doc);
             },
             {"events.json", "event_shrine", "labels",
              "names no record kind (card, skill, enhancer, squad, event, enemy)"}},
        Rule{"ObjectNameInTwoFiles",
             [](const ContentCopy& c) {
                 auto doc = c.Read("records/events.json");
                 // The finding carries the new name, since that is what the record is now called,
                 // and points to the other file that uses it.
                 doc["records"][1]["name"] = "card_strike";
                 c.Write("records/events.json", doc);
             },
             {"events.json", "card_strike", "name", "also the name of a record in cards.json"}},
        Rule{"SkillKindWithoutRecord",
             [](const ContentCopy& c) {
                 // Removes every record of the kind, so the finding has no record to name and
                 // leaves that part empty.
                 DropRecords(c, "skills.json",
                             [](const json& f) { return f["skillItem"] == "Reflect"; });
             },
             {"skills.json", "", "skillItem", "no skill record of the kind Reflect"}},
        Rule{"EnemySkillNamesNoSkill",
             [](const ContentCopy& c) {
                 // Entries refer to a skill by its record name. The finding gives the position
                 // too, since an enemy may have several entries.
                 c.EditRecord("enemies.json", "enemy_slime",
                              [](json& f) { f["skillEntries"][0]["skillData"] = "skill_venom"; });
             },
             {"enemies.json", "enemy_slime", "skillEntries[0].skillData",
              "unknown skill \"skill_venom\""}},
        Rule{"SquadsNotInThrees",
             [](const ContentCopy& c) {
                 // Nine records less one leaves 8, which cannot fill three squads of three.
                 DropRecords(c, "squads.json",
                             [](const json& f) { return f["squadId"] == "gamma_monk"; });
             },
             {"squads.json", "", "",
              "8 squad records; the selection offers 3 squads of 3 members, so 9 are needed"}},
        Rule{"EmptyStartingDeck",
             [](const ContentCopy& c) {
                 c.EditRecord("squads.json", "squad_alpha_fencer",
                              [](json& f) { f["cardIds"] = json::array(); });
             },
             {"squads.json", "squad_alpha_fencer", "cardIds",
              "must hold 1 to 3 (a member's card slots) entries, holds 0"}},
        Rule{"EnemyWithoutHealth",
             [](const ContentCopy& c) {
                 // One below the lowest allowed value; the upper end has its own case further
                 // down.
                 c.EditRecord("enemies.json", "enemy_slime", [](json& f) { f["health"] = 0; });
             },
             {"enemies.json", "enemy_slime", "health", "must be 1 to 999, is 0"}},
        Rule{"LevelOutOfRange",
             [](const ContentCopy& c) {
                 c.EditRecord("enemies.json", "enemy_slime", [](json& f) { f["level"] = 11; });
             },
             {"enemies.json", "enemy_slime", "level", "must be 1 to 10, is 11"}},
        Rule{"EventWithTwoChoices",
             [](const ContentCopy& c) {
                 // Positions count from 0, so this removes the third choice and leaves two.
                 c.EditRecord("events.json", "event_shrine",
                              [](json& f) { f["choices"].erase(2); });
             },
             {"events.json", "event_shrine", "choices", "an event needs 3 choices, has 2"}},
        // Each closed at 0 coins and 1 health: only a battle, a price or a wound.
        Rule{"EventWithoutAWayOut",
             [](const ContentCopy& c) {
                 c.EditRecord("events.json", "event_shrine", [](json& f) {
                     // The outcomes are replaced whole, so no earlier key can keep a choice open.
                     // The gains do not help: losing 1 health at 1 health is closed despite the 5
                     // coins, and paying 1 coin with none is closed despite the 3 health.
                     f["choices"][0]["outcome"] = {{"health", -1}, {"coins", 5}};
                     f["choices"][1]["outcome"] = {{"coins", -1}, {"health", 3}};
                     f["choices"][2]["outcome"] = {{"eliteBattle", 1}};
                 });
             },
             {"events.json", "event_shrine", "choices",
              "no choice is open to a squad with no coins and 1 health: one must cost no coins "
              "and no health and start no battle"}},
        Rule{"RequiredPictureMissing",
             [](const ContentCopy& c) {
                 // Removes the key itself, so the finding is "missing" and not a picture that was
                 // looked up and not found.
                 c.EditRecord("skills.json", "skill_burn", [](json& f) { f.erase("icon"); });
             },
             {"skills.json", "skill_burn", "icon", "missing"}},
        Rule{"TextTableNotAnObject",
             [](const ContentCopy& c) {
                 auto doc = c.Read("i18n/en.json");
                 // Still valid JSON, so the file parses and only the type of "terms" is wrong.
                 doc["terms"] = json::array();
                 c.Write("i18n/en.json", doc);
             },
             {"en.json", "", "terms", "expected an object of terms"}},
        Rule{"NestedTooDeep",
             [](const ContentCopy& c) { WriteText(c, "records/skills.json", Nested(200000)); },
             {"skills.json", "", "", "nested too deep (more than 256 levels)"}},
        Rule{"NestedTooDeepInsideARecord",
             [](const ContentCopy& c) {
                 auto doc = c.Read("records/events.json");
                 // A placeholder that the text replacement below can find; the deep value is never
                 // built as a json tree.
                 doc["records"][0]["fields"]["extra"] = 0;
                 std::string text = doc.dump();
                 // dump() without an indent writes no spaces, so the placeholder is exactly the 9
                 // characters "extra":0 with its quotes. The 300 lists alone pass the limit of
                 // 256, before the levels of the surrounding record are added. The finding names
                 // only the file, although the depth lies inside one record.
                 text.replace(text.find("\"extra\":0"), 9, "\"extra\":" + Nested(300));
                 WriteText(c, "records/events.json", text);
             },
             {"events.json", "", "", "nested too deep (more than 256 levels)"}},
        Rule{"SquadHealthAtTheIntegerLimit",
             [](const ContentCopy& c) {
                 // The largest 32-bit integer, so it can be read as a number and has to be stopped
                 // by the range of 1 to 999.
                 c.EditRecord("squads.json", "squad_alpha_fencer",
                              [](json& f) { f["health"] = 2147483647; });
             },
             {"squads.json", "squad_alpha_fencer", "health", "must be 1 to 999, is 2147483647"}},
        Rule{"SquadWithoutHealth",
             [](const ContentCopy& c) {
                 c.EditRecord("squads.json", "squad_beta_lord", [](json& f) { f["health"] = 0; });
             },
             {"squads.json", "squad_beta_lord", "health", "must be 1 to 999, is 0"}},
        Rule{"StartingDeckOfFive",
             [](const ContentCopy& c) {
                 c.EditRecord("squads.json", "squad_alpha_fencer", [](json& f) {
                     // Five entries for three slots. The deck lists card ids such as "strike", not
                     // record names such as "card_strike", and may repeat one.
                     f["cardIds"] = {"strike", "strike", "defend", "focus", "twin_blade"};
                 });
             },
             {"squads.json", "squad_alpha_fencer", "cardIds",
              "must hold 1 to 3 (a member's card slots) entries, holds 5"}},
        Rule{"EventCoinsAtTheIntegerLimit",
             [](const ContentCopy& c) {
                 c.EditRecord("events.json", "event_ruins", [](json& f) {
                     // The path in the finding counts choices from 0, so this is the second
                     // choice.
                     f["choices"][1]["outcome"]["coins"] = 2147483647;
                 });
             },
             {"events.json", "event_ruins", "choices[1].outcome.coins",
              "must be -999 to 999, is 2147483647"}},
        Rule{"EventHealthLoss",
             [](const ContentCopy& c) {
                 // Health has a narrower range than coins, -99 to 99 against -999 to 999, so a
                 // loss of 1000 is outside both.
                 c.EditRecord("events.json", "event_forge",
                              [](json& f) { f["choices"][0]["outcome"]["health"] = -1000; });
             },
             {"events.json", "event_forge", "choices[0].outcome.health",
              "must be -99 to 99, is -1000"}},
        Rule{"SmithAtTheIntegerMinimum",
             [](const ContentCopy& c) {
                 c.EditRecord("events.json", "event_forge", [](json& f) {
                     // Written as a subtraction because 2147483648 does not fit an int, so putting
                     // a minus in front of it would give a wider type.
                     f["choices"][0]["outcome"]["smith"] = -2147483647 - 1;
                 });
             },
             {"events.json", "event_forge", "choices[0].outcome.smith",
              "must be 0 to 1 (one smith token or none), is -2147483648"}},
        Rule{"SeveralEnhancersFromOneChoice",
             [](const ContentCopy& c) {
                 // The field works as a yes or no, not as an amount: 1 gives one enhancer and
                 // anything above is refused.
                 c.EditRecord("events.json", "event_chest",
                              [](json& f) { f["choices"][0]["outcome"]["enhancer"] = 5; });
             },
             {"events.json", "event_chest", "choices[0].outcome.enhancer",
              "must be 0 to 1 (one enhancer or none), is 5"}},
        Rule{"EliteBattleTwice",
             [](const ContentCopy& c) {
                 // Unlike the smith and enhancer fields this one has a meaning below zero, so its
                 // range is -1 to 1.
                 c.EditRecord("events.json", "event_beast",
                              [](json& f) { f["choices"][0]["outcome"]["eliteBattle"] = 2; });
             },
             {"events.json", "event_beast", "choices[0].outcome.eliteBattle",
              "must be -1 to 1 (-1 avoids an elite battle, 1 starts one), is 2"}},
        Rule{"AttackOfMinusAMillion",
             [](const ContentCopy& c) {
                 c.EditRecord("enemies.json", "enemy_rat",
                              [](json& f) { f["minAttack"] = -1000000; });
             },
             {"enemies.json", "enemy_rat", "minAttack", "must be 0 to 99, is -1000000"}},
        Rule{"AttackRangeUpsideDown",
             [](const ContentCopy& c) {
                 // Both values lie within 0 to 99 on their own; only their order is wrong, and the
                 // finding is filed under the lower bound.
                 c.EditRecord("enemies.json", "enemy_wolf", [](json& f) {
                     f["minAttack"] = 5;
                     f["maxAttack"] = 2;
                 });
             },
             {"enemies.json", "enemy_wolf", "minAttack", "5 is above maxAttack 2"}},
        Rule{"BlockRangeAboveTheDefault",
             [](const ContentCopy& c) {
                 // An absent maxBlock counts as 0, so the shipped minBlock of 1 is now above it.
                 // Leaving out one end of a range can thus break the other.
                 c.EditRecord("enemies.json", "enemy_bat", [](json& f) { f.erase("maxBlock"); });
             },
             {"enemies.json", "enemy_bat", "minBlock", "1 is above maxBlock 0"}},
        Rule{"EnemyThatNeverHits",
             [](const ContentCopy& c) {
                 // The order 0 to 0 is fine and minAttack may be 0, but maxAttack must be at least
                 // 1. Otherwise the enemy could not deal damage on any roll.
                 c.EditRecord("enemies.json", "enemy_grub", [](json& f) {
                     f["minAttack"] = 0;
                     f["maxAttack"] = 0;
                 });
             },
             {"enemies.json", "enemy_grub", "maxAttack",
              "must be 1 to 99 (an enemy that never hits makes a battle endless), is 0"}},
        Rule{"NegativeBlock",
             [](const ContentCopy& c) {
                 c.EditRecord("enemies.json", "enemy_crab", [](json& f) { f["minBlock"] = -1; });
             },
             {"enemies.json", "enemy_crab", "minBlock", "must be 0 to 99, is -1"}},
        Rule{"EnemyHealthHuge",
             [](const ContentCopy& c) {
                 // Below the 32-bit maximum of 2147483647, so it is the range and not the integer
                 // type that refuses it.
                 c.EditRecord("enemies.json", "enemy_ogre",
                              [](json& f) { f["health"] = 2000000000; });
             },
             {"enemies.json", "enemy_ogre", "health", "must be 1 to 999, is 2000000000"}},
        Rule{"LevelZero",
             [](const ContentCopy& c) {
                 c.EditRecord("enemies.json", "enemy_bat", [](json& f) { f["level"] = 0; });
             },
             {"enemies.json", "enemy_bat", "level", "must be 1 to 10, is 0"}},
        Rule{"SkillValueRangeUpsideDown",
             [](const ContentCopy& c) {
                 // The order is checked within each entry, here the second, and the finding
                 // carries its position.
                 c.EditRecord("enemies.json", "enemy_rat", [](json& f) {
                     f["skillEntries"][1]["minSkillValue"] = 3;
                     f["skillEntries"][1]["maxSkillValue"] = 1;
                 });
             },
             {"enemies.json", "enemy_rat", "skillEntries[1].minSkillValue",
              "3 is above maxSkillValue 1"}},
        Rule{"SkillValueHuge",
             [](const ContentCopy& c) {
                 c.EditRecord("enemies.json", "enemy_slime", [](json& f) {
                     f["skillEntries"][0]["maxSkillValue"] = 100000;
                 });
             },
             {"enemies.json", "enemy_slime", "skillEntries[0].maxSkillValue",
              "must be 0 to 99, is 100000"}},
        Rule{"TooManySkillEntries",
             [](const ContentCopy& c) {
                 // The shipped slime has one entry, so eight copies make 9, one more than the
                 // limit.
                 c.EditRecord("enemies.json", "enemy_slime", [](json& f) {
                     for (int i = 0; i < 8; ++i) f["skillEntries"].push_back(f["skillEntries"][0]);
                 });
             },
             {"enemies.json", "enemy_slime", "skillEntries",
              "must hold 0 to 8 entries, holds 9"}},
        Rule{"DiceSlotOfNine",
             [](const ContentCopy& c) {
                 // A single-value slot needs that exact face, and a die has no 9.
                 c.EditRecord("cards.json", "card_spare_die",
                              [](json& f) { f["slot1SingleValue"] = 9; });
             },
             {"cards.json", "card_spare_die", "slot1SingleValue",
              "no die face 1 to 6 fills the slot: a single value of 9"}},
        Rule{"DiceSlotWithoutItsValue",
             [](const ContentCopy& c) {
                 // An absent value counts as 0, so the finding speaks of a value of 0 and not of a
                 // missing field.
                 c.EditRecord("cards.json", "card_heavy_blow",
                              [](json& f) { f.erase("slot1SingleValue"); });
             },
             {"cards.json", "card_heavy_blow", "slot1SingleValue",
              "no die face 1 to 6 fills the slot: a single value of 0"}},
        Rule{"DiceRangeSixToOne",
             [](const ContentCopy& c) {
                 // Both ends are faces of a die, yet no face is at least 6 and at most 1, so
                 // nothing could fill the slot.
                 c.EditRecord("cards.json", "card_tainted_edge", [](json& f) {
                     f["slot1MinRange"] = 6;
                     f["slot1MaxRange"] = 1;
                 });
             },
             {"cards.json", "card_tainted_edge", "slot1MinRange",
              "no die face 1 to 6 fills the slot: the range 6 to 1"}},
        Rule{"DiceRangeUpsideDownOnTheSecondSlot",
             [](const ContentCopy& c) {
                 // Covers the upgraded values of the second slot. Here the finding is about the
                 // order of the two ends, not about a slot that no face fills.
                 c.EditRecord("cards.json", "card_twin_blade",
                              [](json& f) { f["slot2UpgradedMinRange"] = 6; f["slot2UpgradedMaxRange"] = 5; });
             },
             {"cards.json", "card_twin_blade", "slot2UpgradedMinRange",
              "6 is above slot2UpgradedMaxRange 5"}},
        Rule{"DiceRangeOffTheDie",
             [](const ContentCopy& c) {
                 c.EditRecord("cards.json", "card_hammer_fall",
                              [](json& f) { f["slot1UpgradedMaxRange"] = 7; });
             },
             {"cards.json", "card_hammer_fall", "slot1UpgradedMaxRange", "must be 1 to 6, is 7"}},
        Rule{"UpgradedSingleSlotWithoutValue",
             [](const ContentCopy& c) {
                 // Changing only the type makes the single value matter. The card gives none for
                 // its upgrade, so 0 is what gets checked.
                 c.EditRecord("cards.json", "card_strike",
                              [](json& f) { f["slot1UpgradedDiceType"] = "Single"; });
             },
             {"cards.json", "card_strike", "slot1UpgradedSingleValue",
              "no die face 1 to 6 fills the slot: a single value of 0"}},
        Rule{"AddedSlotOfZero",
             [](const ContentCopy& c) {
                 // The lowest face is 1, so dice cannot add up to 0 and the slot could not be
                 // filled.
                 c.EditRecord("cards.json", "card_executioner",
                              [](json& f) { f["slot1AddedNumber"] = 0; });
             },
             {"cards.json", "card_executioner", "slot1AddedNumber",
              "no die face 1 to 6 fills the slot: a sum of 0"}},
        Rule{"NegativeEnergy",
             [](const ContentCopy& c) {
                 c.EditRecord("cards.json", "card_defend", [](json& f) { f["energyCount"] = -5; });
             },
             {"cards.json", "card_defend", "energyCount", "must be 1 to 9, is -5"}},
        Rule{"EnergyAtTheIntegerLimit",
             [](const ContentCopy& c) {
                 // The upgraded cost is held to the same range of 1 to 9 as the plain one.
                 c.EditRecord("cards.json", "card_focus",
                              [](json& f) { f["energyCountUpgraded"] = 2147483647; });
             },
             {"cards.json", "card_focus", "energyCountUpgraded", "must be 1 to 9, is 2147483647"}},
        Rule{"EnergyBeyondThirtyTwoBits",
             [](const ContentCopy& c) {
                 // This is 2 to the power of 32, whose low 32 bits are all zero: cut down to an
                 // int it would become 0. The finding must therefore show the full number and
                 // complain about the type, not the range.
                 c.EditRecord("cards.json", "card_focus",
                              [](json& f) { f["energyCount"] = 4294967296LL; });
             },
             {"cards.json", "card_focus", "energyCount",
              "expected a 32-bit integer, got 4294967296"}},
        Rule{"EffectAmountHuge",
             [](const ContentCopy& c) {
                 c.EditRecord("cards.json", "card_strike", [](json& f) { f["effectAmount"] = 1000; });
             },
             {"cards.json", "card_strike", "effectAmount", "must be 0 to 99, is 1000"}},
        Rule{"NegativeEnhancerCount",
             [](const ContentCopy& c) {
                 // A count of 0 is allowed, so only values below it fail at this end.
                 c.EditRecord("enhancers.json", "enhancer_firefly_charm",
                              [](json& f) { f["count"] = -3; });
             },
             {"enhancers.json", "enhancer_firefly_charm", "count", "must be 0 to 99, is -3"}},
        Rule{"ThreeTwoMemberSquadsAsSixRecords",
             [](const ContentCopy& c) {
                 // Taking one member from each squad leaves 6 records, still a multiple of three.
                 // Grouped by threes, the two remaining alpha members are joined by beta_lord, and
                 // that mix is what the finding names.
                 DropRecords(c, "squads.json", [](const json& f) {
                     return f["squadId"] == "alpha_mage" || f["squadId"] == "beta_pixie" ||
                            f["squadId"] == "gamma_monk";
                 });
             },
             {"squads.json", "squad_beta_lord", "squadId",
              "\"beta_lord\" is shown in one squad with \"alpha_fencer\"; the 3 members of a "
              "squad share the name before \"_\""}},
        Rule{"SquadOfFour",
             [](const ContentCopy& c) {
                 // The number of records stays at 9, so only the grouping fails: alpha now has
                 // four members and gamma two. The finding uses the record name, which is
                 // unchanged.
                 c.EditRecord("squads.json", "squad_gamma_monk",
                              [](json& f) { f["squadId"] = "alpha_monk"; });
             },
             {"squads.json", "squad_gamma_monk", "squadId",
              "the squad \"alpha\" has more than 3 members"}},
        Rule{"HurtSoundNotInTheTable",
             [](const ContentCopy& c) {
                 // The enemy is at fault here, not the table, so the finding is filed under
                 // enemies.json.
                 c.EditRecord("enemies.json", "enemy_bat", [](json& f) { f["hurtSound"] = "Hurt9"; });
             },
             {"enemies.json", "enemy_bat", "hurtSound", "sound \"Hurt9\" is not in sounds.json"}},
        Rule{"SoundTableMissing",
             [](const ContentCopy& c) { std::filesystem::remove(c.File("sounds.json")); },
             {"sounds.json", "", "", "cannot be read"}},
        Rule{"SoundTableNotATable",
             [](const ContentCopy& c) { c.Write("sounds.json", json::array()); },
             {"sounds.json", "", "", "expected an object with a \"sounds\" list"}},
        Rule{"SoundEntryTooLoud",
             [](const ContentCopy& c) {
                 // The allowed volume is 0 to 1. The message itself names the property, so the
                 // field is empty and the sound's name stands in the record's place.
                 EditSound(c, "Hit1", [](json& e) { e["volume"] = 3; });
             },
             {"sounds.json", "Hit1", "", "\"volume\" is not a number within 0..1"}},
        Rule{"SoundClipNamesNoFile",
             [](const ContentCopy& c) {
                 // A clip is given without its extension, so "Win2" is looked up as "Win2.wav".
                 EditSound(c, "Win", [](json& e) { e["clip"] = "Win2"; });
             },
             {"sounds.json", "Win", "clip", "sound file \"Win2.wav\" not found"}},
        Rule{"SoundFileRemoved",
             [](const ContentCopy& c) {
                 // The table stays intact and only the file on disk is gone, which gives the same
                 // kind of finding as a wrong clip name.
                 std::filesystem::remove(c.sources().sounds / "RollDice.wav");
             },
             {"sounds.json", "RollDice", "clip", "sound file \"RollDice.wav\" not found"}},
        Rule{"DicePictureRemoved",
             [](ContentCopy& c) { RemovePicture(c, "dice_4"); },
             {"sprites", "dice_4", "", "picture \"dice_4.png\", which the screens draw, not found"}},
        Rule{"NodeBadgeRemoved",
             [](ContentCopy& c) { RemovePicture(c, "node_boss"); },
             {"sprites", "node_boss", "",
              "picture \"node_boss.png\", which the screens draw, not found"}},
        Rule{"IconRemoved",
             [](ContentCopy& c) { RemovePicture(c, "icon_coin"); },
             {"sprites", "icon_coin", "", "picture \"icon_coin.png\", which the screens draw, not found"}},
        Rule{"RecordPictureRemoved",
             [](ContentCopy& c) { RemovePicture(c, "enemy_6"); },
             {"enemies.json", "enemy_wolf", "enemySprite", "picture \"enemy_6\" not found"}},
        Rule{"DefaultLanguageRemoved",
             [](const ContentCopy& c) { std::filesystem::remove(c.File("i18n/en.json")); },
             {"data/i18n", "", "", "holds no en.json, the default language"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
