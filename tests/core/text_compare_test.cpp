/*
 * Checks the text order used for sorting, first pair by pair and then through a keyed sort. The
 * pairs run in both directions and are judged by sign alone. The sort adds what pairs can't show:
 * items with equal keys keep their delivery order.
 */
#include "core/text_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Reduces a result to -1, 0 or 1, so its size doesn't matter: 7 gives 1 - 0 = 1 and -7 gives 0 - 1
// = -1.
int Sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(TextCompare, OrdersLikeTheCultureAwareDefault) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const std::vector<Case> cases = {
        {"", "", 0},
        {"", "a", -1},
        {"", " ", -1},
        {"strike", "strike", 0},
        {"apple", "Banana", -1},  // byte order would put "B" first
        {"a", "A", -1},           // only case differs: lower first
        {"ab", "Aa", 1},          // letters decide before case
        {"strike", "strike_upgraded", -1},
        {"9", "a", -1},
        {"a_b", "a1", -1},  // punctuation before digits
        {"a_b", "ab", -1},
        {"a_b", "a-b", -1},
        {"card2", "card10", 1},  // no numeric ordering
        {"alpha_warden", "beta_knight", -1},
        {"Zed", "\xC3\xA9t\xC3\xA9", -1},  // non-ASCII after the letters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(Sign(CultureCompare(c.a, c.b)), c.sign);
        // Swapping the sides must flip the sign, or a sort could not rely on the order.
        EXPECT_EQ(Sign(CultureCompare(c.b, c.a)), -c.sign);
    }
}

TEST(TextCompare, SortByKeyIsStableWithUnsetFirst) {
    using Item = std::pair<std::string, int>;  // key, delivery index
    // The index tells equal keys apart: "a" from 1 must stay ahead of "a" from 4.
    std::vector<Item> items = {{"b", 0}, {"a", 1}, {"B", 2}, {"", 3}, {"a", 4}, {"", 5}, {"A", 6}};
    SortByKey(items, [](const Item& i) -> const std::string& { return i.first; });
    const std::vector<Item> expected = {{"", 3},  {"", 5},  {"a", 1}, {"a", 4},
                                        {"A", 6}, {"b", 0}, {"B", 2}};
    EXPECT_EQ(items, expected);
}

}  // namespace
