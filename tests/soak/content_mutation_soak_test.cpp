// Content the check accepts must play: shipped records changed within the
// bounds of the check's table, each change played through one whole
// autoplayed run with the run's rules checked after every frame. A change the
// check accepts that the game cannot play is a hole in the check's bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/content_check.h"
#include "core/record_rules.h"
#include "soak/soak_kit.h"
#include "support/content_copy.h"
#include "tools/autoplay/autoplayer.h"

namespace {

using nlohmann::json;
using record_rules::Bound;
using record_rules::FieldRule;
using testing_support::ContentCopy;

constexpr unsigned kBaseSeed = 2900;

const char* FileOf(std::string_view label) {
    if (label == "card") return "cards.json";
    if (label == "enhancer") return "enhancers.json";
    if (label == "squad") return "squads.json";
    if (label == "event") return "events.json";
    return "enemies.json";
}

// The bounds themselves more often than values between: that is where
// numbers overflow and battles stall.
int Draw(std::mt19937& rng, int min, int max) {
    switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
        case 0: return min;
        case 1: return max;
        default: return std::uniform_int_distribution<int>(min, max)(rng);
    }
}

// Sets the field `rule` names in `fields` (one element of a list), creating
// it when absent. Returns a description of the change, or "" when the record
// has no such list to change.
std::string Mutate(std::mt19937& rng, const FieldRule& rule, json& fields,
                   const std::vector<std::string>& cardIds) {
    const std::string path(rule.path);
    const auto list = path.find("[]");
    json* target = &fields;
    std::string field = path, where;
    if (list != std::string::npos) {
        json& items = fields[path.substr(0, list)];
        if (!items.is_array() || items.empty()) return "";
        const auto at = std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(rng);
        std::string rest = path.substr(list + 3);
        where = path.substr(0, list) + "[" + std::to_string(at) + "].";
        target = &items[at];
        // "outcome.coins": one object deeper.
        if (const auto dot = rest.find('.'); dot != std::string::npos) {
            where += rest.substr(0, dot + 1);
            target = &(*target)[rest.substr(0, dot)];
            rest = rest.substr(dot + 1);
        }
        field = rest;
    }
    const int value = Draw(rng, rule.min, rule.max);
    if (rule.bound == Bound::Length) {
        json& items = (*target)[field];
        if (!items.is_array() || (items.empty() && field != "cardIds")) return "";
        const json sample = field == "cardIds" ? json(cardIds) : items;
        while (static_cast<int>(items.size()) > value) items.erase(items.size() - 1);
        while (static_cast<int>(items.size()) < value)
            items.push_back(sample[std::uniform_int_distribution<std::size_t>(
                0, sample.size() - 1)(rng)]);
        return where + field + " holds " + std::to_string(value);
    }
    (*target)[field] = value;
    return where + field + " = " + std::to_string(value);
}

// Whether a run is sure to meet the record early: a starting card, or an
// enemy of the first levels. Half the changes go to those.
bool MetEarly(std::string_view label, const json& fields, const json& startingCards) {
    if (label == "card")
        return std::find(startingCards.begin(), startingCards.end(), fields["cardId"]) !=
               startingCards.end();
    if (label == "enemy") return fields["level"].get<int>() <= 2;
    return true;
}

// One change the check accepts, drawn from `seed`, applied to `content`.
std::string ApplyMutation(unsigned seed, const ContentCopy& content) {
    std::mt19937 rng(seed);
    const auto cards = content.Read("records/cards.json");
    std::vector<std::string> cardIds;
    for (const auto& r : cards["records"]) cardIds.push_back(r["fields"]["cardId"]);
    json startingCards = json::array();
    const auto squads = content.Read("records/squads.json");
    for (const auto& r : squads["records"])
        for (const auto& id : r["fields"]["cardIds"]) startingCards.push_back(id);
    const auto& rules = record_rules::FieldRules();
    for (int attempt = 0; attempt < 50; ++attempt) {
        const FieldRule& rule =
            rules[std::uniform_int_distribution<std::size_t>(0, rules.size() - 1)(rng)];
        const std::string file = FileOf(rule.label);
        const json before = content.Read("records/" + file);
        json doc = before;
        auto& records = doc["records"];
        auto at = std::uniform_int_distribution<std::size_t>(0, records.size() - 1)(rng);
        const bool early = std::bernoulli_distribution(0.5)(rng);
        while (early && !MetEarly(rule.label, records[at]["fields"], startingCards))
            at = (at + 1) % records.size();
        const std::string change = Mutate(rng, rule, records[at]["fields"], cardIds);
        if (change.empty()) continue;
        content.Write("records/" + file, doc);
        if (CheckContent(content.sources()).empty())
            return file + " " + records[at]["name"].get<std::string>() + ": " + change;
        content.Write("records/" + file, before);  // refused: another change
    }
    ADD_FAILURE() << "no change the check accepts drawn from seed " << seed;
    return "";
}

class ContentMutation : public ::testing::TestWithParam<int> {};

TEST_P(ContentMutation, ARecordChangedWithinTheChecksBoundsPlaysAWholeRun) {
    const unsigned seed = kBaseSeed + static_cast<unsigned>(GetParam());
    const ContentCopy content;
    const std::string change = ApplyMutation(seed, content);
    ASSERT_FALSE(change.empty());
    SCOPED_TRACE(change);
    RecordProperty("change", change);

    autoplay::AutoplayConfig config;
    config.dataDir = content.root();
    config.seed = seed;
    config.checkInvariants = true;  // coins below zero, health out of range, decks
    autoplay::Autoplayer player(config);
    const autoplay::RunResult run = player.PlayRun();
    RecordProperty("battles", run.battles);
    RecordProperty("turns", std::to_string(run.turns));
    EXPECT_FALSE(run.stuck);
    EXPECT_GT(run.battles, 0);
    EXPECT_TRUE(player.faults().empty()) << soak_kit::Joined(player.faults());
}

// A whole run costs some twenty times longer under the sanitizers: two of the
// shorter runs there (four and five battles), the whole sample here.
#if defined(__SANITIZE_ADDRESS__)
INSTANTIATE_TEST_SUITE_P(Seeds, ContentMutation, ::testing::Values(13, 19));
#else
INSTANTIATE_TEST_SUITE_P(Seeds, ContentMutation, ::testing::Range(0, 20));
#endif

}  // namespace
