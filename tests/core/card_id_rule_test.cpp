/*
 * Runs ResolveCardEntries over a table of card entries and compares the cards it picks, their
 * upgraded flags and the warnings it logs. Cards() supplies one small catalogue for all rows, and
 * each Case pairs its entries with the expected outcome. An entry ending in _upgraded asks for the
 * upgraded card; every occurrence of that text is then cut out, and the rest is looked up as an id
 * with its case respected.
 */
#include "core/card_id_rule.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace {

CardDataPtr Card(std::string name, std::string cardId) {
    auto c = std::make_shared<CardData>();
    c->name = std::move(name);
    c->cardId = std::move(cardId);
    return c;
}

// Sorted as the catalogue would hold them: the unset id first, then two records
// sharing "strike" in delivery order.
std::vector<CardDataPtr> Cards() {
    // The card without an id is there for the entry "_upgraded", which strips down to an empty id
    // and still must not find it. Of the two strikes, the first one wins.
    return {Card("card_unset", ""), Card("card_defend", "defend"), Card("card_strike", "strike"),
            Card("card_strike_copy", "strike")};
}

struct Case {
    const char* label;
    std::vector<std::string> entries;
    bool allUpgraded;
    std::vector<std::pair<std::string, bool>> expected;  // record name, upgraded
    std::vector<std::string> warnings;
};

TEST(CardIdRule, ResolvesEntriesByTable) {
    const std::vector<Case> cases = {
        {"plain", {"strike"}, false, {{"card_strike", false}}, {}},
        {"plain under the modifier", {"strike"}, true, {{"card_strike", true}}, {}},
        {"upgraded", {"strike_upgraded"}, false, {{"card_strike", true}}, {}},
        {"upgraded twice", {"strike_upgraded_upgraded"}, false, {{"card_strike", true}}, {}},
        {"every occurrence removed",
         {"str_upgradedike_upgraded"},
         false,
         {{"card_strike", true}},
         {}},
        {"suffix not at the end",
         {"strike_upgradedx"},
         false,
         {},
         {"CardData not found for ID: strike_upgradedx"}},
        {"case mismatch", {"Strike"}, false, {}, {"CardData not found for ID: Strike"}},
        {"case mismatch upgraded",
         {"Strike_upgraded"},
         false,
         {},
         {"CardData not found for ID: Strike"}},
        {"empty id names no card", {"_upgraded"}, false, {}, {"CardData not found for ID: "}},
        {"empty list", {}, true, {}, {}},
        {"order kept, missing skipped",
         {"defend", "missing", "strike_upgraded", "defend"},
         false,
         {{"card_defend", false}, {"card_strike", true}, {"card_defend", false}},
         {"CardData not found for ID: missing"}},
    };
    const auto cards = Cards();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        engine::LogCapture cap;
        const auto resolved = ResolveCardEntries(c.entries, cards, c.allUpgraded);
        std::vector<std::pair<std::string, bool>> got;
        for (const auto& r : resolved) got.emplace_back(r.card->name, r.upgraded);
        EXPECT_EQ(got, c.expected);
        // The total is checked as well as the texts, so a stray extra log entry also fails. cap
        // lives for one row, which keeps the counts of different rows apart.
        ASSERT_EQ(cap.Entries().size(), c.warnings.size());
        for (const auto& w : c.warnings) EXPECT_EQ(cap.Count(engine::LogLevel::Warning, w), 1);
    }
}

}  // namespace
