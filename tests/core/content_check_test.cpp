// The content check's rules beyond the damage a player meets most: the
// record file shape, names and kinds the battle looks up, and values no
// battle can be fought with. Each case damages a copy of the shipped content.
#include "core/content_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/content_copy.h"

namespace {

using nlohmann::json;
using testing_support::ContentCopy;

struct Rule {
    const char* name;
    std::function<void(const ContentCopy&)> apply;
    ContentFinding expected;  // the message: exact
};

void PrintTo(const Rule& rule, std::ostream* out) {
    *out << rule.name;
}

// Removes the records of `file` for which `drop(fields)` holds.
void DropRecords(const ContentCopy& c, const std::string& file,
                 const std::function<bool(const json&)>& drop) {
    auto doc = c.Read("records/" + file);
    auto& list = doc["records"];
    for (auto it = list.begin(); it != list.end();)
        it = drop((*it)["fields"]) ? list.erase(it) : it + 1;
    c.Write("records/" + file, doc);
}

class ContentRules : public ::testing::TestWithParam<Rule> {};

TEST_P(ContentRules, ReportTheRecordAndField) {
    const ContentCopy content;
    GetParam().apply(content);
    const auto findings = CheckContent(content.sources());
    std::string listed;
    for (const auto& f : findings) listed += "  " + FormatFinding(f) + "\n";
    EXPECT_NE(std::find(findings.begin(), findings.end(), GetParam().expected), findings.end())
        << "expected " << FormatFinding(GetParam().expected) << "\nfound:\n"
        << listed;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentRules,
    ::testing::Values(
        Rule{"LabelsNotAList",
             [](const ContentCopy& c) {
                 auto doc = c.Read("records/skills.json");
                 doc["records"][0]["labels"] = "skill";
                 c.Write("records/skills.json", doc);
             },
             {"skills.json", "skill_attack", "labels", "must be a list of texts"}},
        Rule{"UnknownLabel",
             [](const ContentCopy& c) {
                 auto doc = c.Read("records/events.json");
                 doc["records"][0]["labels"] = {"events"};
                 c.Write("records/events.json", doc);
             },
             {"events.json", "event_shrine", "labels",
              "names no record kind (card, skill, enhancer, squad, event, enemy)"}},
        Rule{"ObjectNameInTwoFiles",
             [](const ContentCopy& c) {
                 auto doc = c.Read("records/events.json");
                 doc["records"][1]["name"] = "card_strike";
                 c.Write("records/events.json", doc);
             },
             {"events.json", "card_strike", "name", "also the name of a record in cards.json"}},
        Rule{"SkillKindWithoutRecord",
             [](const ContentCopy& c) {
                 DropRecords(c, "skills.json",
                             [](const json& f) { return f["skillItem"] == "Reflect"; });
             },
             {"skills.json", "", "skillItem", "no skill record of the kind Reflect"}},
        Rule{"EnemySkillNamesNoSkill",
             [](const ContentCopy& c) {
                 c.EditRecord("enemies.json", "enemy_slime",
                              [](json& f) { f["skillEntries"][0]["skillData"] = "skill_venom"; });
             },
             {"enemies.json", "enemy_slime", "skillEntries[0].skillData",
              "unknown skill \"skill_venom\""}},
        Rule{"SquadsNotInThrees",
             [](const ContentCopy& c) {
                 DropRecords(c, "squads.json",
                             [](const json& f) { return f["squadId"] == "gamma_monk"; });
             },
             {"squads.json", "", "",
              "8 squad records; squads are made of three, so a multiple of 3 is needed"}},
        Rule{"EmptyStartingDeck",
             [](const ContentCopy& c) {
                 c.EditRecord("squads.json", "squad_alpha_fencer",
                              [](json& f) { f["cardIds"] = json::array(); });
             },
             {"squads.json", "squad_alpha_fencer", "cardIds", "the starting deck is empty"}},
        Rule{"EnemyWithoutHealth",
             [](const ContentCopy& c) {
                 c.EditRecord("enemies.json", "enemy_slime", [](json& f) { f["health"] = 0; });
             },
             {"enemies.json", "enemy_slime", "health", "must be at least 1, is 0"}},
        Rule{"LevelOutOfRange",
             [](const ContentCopy& c) {
                 c.EditRecord("enemies.json", "enemy_slime", [](json& f) { f["level"] = 11; });
             },
             {"enemies.json", "enemy_slime", "level", "must be 1 to 10, is 11"}},
        Rule{"EventWithTwoChoices",
             [](const ContentCopy& c) {
                 c.EditRecord("events.json", "event_shrine",
                              [](json& f) { f["choices"].erase(2); });
             },
             {"events.json", "event_shrine", "choices", "an event needs 3 choices, has 2"}},
        Rule{"RequiredPictureMissing",
             [](const ContentCopy& c) {
                 c.EditRecord("skills.json", "skill_burn", [](json& f) { f.erase("icon"); });
             },
             {"skills.json", "skill_burn", "icon", "missing"}},
        Rule{"TextTableNotAnObject",
             [](const ContentCopy& c) {
                 auto doc = c.Read("i18n/en.json");
                 doc["terms"] = json::array();
                 c.Write("i18n/en.json", doc);
             },
             {"en.json", "", "terms", "expected an object of terms"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
