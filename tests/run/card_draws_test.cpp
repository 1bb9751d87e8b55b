// The run's two card draws with scripted random values: which pool each
// value picks, the value of exactly 1, empty pools passing their share on,
// the spare cards left out by their exact text, and too few cards.
#include "run/card_draws.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace {

using Rarity = CardData::CardRarity;

// Sets the id and the rarity, which are what these tests tell cards by, and leaves the other
// fields at their defaults. The cards go into Catalogue(), Script feeds the draw its random
// values, and Ids() turns the result into names to compare.
CardDataPtr MakeCard(const std::string& id, Rarity rarity) {
    auto c = std::make_shared<CardData>();
    c->cardId = id;
    c->cardRarity = rarity;
    return c;
}

// A catalogue in its order: c1, c2 common, r1, r2 rare, e1 epic, s1 starter.
std::vector<CardDataPtr> Catalogue() {
    // The rarities are mixed on purpose, so catalogue order (c1, r1, c2, e1, s1, r2) differs from
    // the order of the joined pools (c1, c2, r1, r2, e1, s1) and a test can tell which one was
    // used. Each call makes new card objects.
    return {MakeCard("c1", Rarity::Common),  MakeCard("r1", Rarity::Rare),
            MakeCard("c2", Rarity::Common),  MakeCard("e1", Rarity::Epic),
            MakeCard("s1", Rarity::Starter), MakeCard("r2", Rarity::Rare)};
}

// Values and indices handed out in order; each index request is noted with
// its bound, so a test sees from which pool size a card was taken.
struct Script {
    // Needs an entry for every value the draw asks for, and indices likewise, because front() on
    // an empty deque is undefined.
    std::deque<float> values;
    std::deque<int> indices;
    std::vector<int> bounds;

    // Both functions capture this, so the Script has to stay alive and in place for as long as the
    // source is used. The tests pass the source straight into the call.
    DrawSource Source() {
        return {[this] {
                    const float v = values.front();
                    values.pop_front();
                    return v;
                },
                [this](int min, int max) {
                    // The lower bound is always 0 and the upper one is exclusive, so max is the
                    // size of the pool being drawn from: a pool of 5 allows index 4.
                    EXPECT_EQ(min, 0);
                    bounds.push_back(max);
                    const int i = indices.front();
                    indices.pop_front();
                    return i;
                }};
    }
};

// The ids are compared because cards from two Catalogue() calls are different objects even when
// they stand for the same card.
std::vector<std::string> Ids(const std::vector<CardDataPtr>& cards) {
    std::vector<std::string> out;
    for (const auto& c : cards) out.push_back(c->cardId);
    return out;
}

// One draw of three cards. Entry n of values, indices, drawn and poolSizes belongs to the n-th
// card.
struct RandomCase {
    const char* what;
    engine::StringList spare;
    std::vector<float> values;
    std::vector<int> indices;
    std::vector<std::string> drawn;
    std::vector<int> poolSizes;  // the bound of each index drawn
};

TEST(CardDraws, RandomPicksThePoolByValueAndTakesEachCardOnce) {
    // The values split at 0.7, 0.9 and 0.95 into Common, Rare, Epic and Starter, each threshold
    // belonging to the upper pool. With 0.1 three times, c1 comes from 2 Commons and c2 from the 1
    // left; Common is then empty, so the third value moves on to the 2 Rares. Starter has no pool
    // after it, so without s1 a 0.97 draws from everything left, 5 cards, where index 4 is e1.
    const RandomCase cases[] = {
        {"one value per pool", {}, {0.0f, 0.8f, 0.92f}, {1, 0, 0}, {"c2", "r1", "e1"}, {2, 2, 1}},
        {"just below each threshold",
         {},
         {0.6999f, 0.8999f, 0.9499f},
         {0, 1, 0},
         {"c1", "r2", "e1"},
         {2, 2, 1}},
        {"at the thresholds the next pool",
         {},
         {0.7f, 0.9f, 0.95f},
         {0, 0, 0},
         {"r1", "e1", "s1"},
         {2, 1, 1}},
        {"a taken card leaves its pool",
         {},
         {0.1f, 0.1f, 0.1f},
         {0, 0, 0},
         {"c1", "c2", "r1"},
         {2, 1, 2}},
        // Everything left at once, Common first, then Rare, Epic, Starter: index 4 is e1.
        {"a roll of exactly 1", {}, {1.0f, 0.5f, 0.5f}, {4, 0, 0}, {"e1", "c1", "c2"}, {6, 2, 1}},
        {"1 after the joined pool lost a card",
         {},
         {1.0f, 1.0f, 1.0f},
         {0, 4, 0},
         {"c1", "s1", "c2"},
         {6, 5, 4}},
        {"no Common left: a common value draws Rare",
         {"c1", "c2"},
         {0.5f, 0.5f, 0.5f},
         {1, 0, 0},
         {"r2", "r1", "e1"},
         {2, 1, 1}},
        {"no Starter left: 0.97 goes to the joined pool",
         {"s1"},
         {0.97f, 0.2f, 0.2f},
         {4, 0, 0},
         {"e1", "c1", "c2"},
         {5, 2, 1}},
        {"spare ids left out, upgraded spares not",
         {"c1", "r1_upgraded", "e1"},
         {0.1f, 0.8f, 0.8f},
         {0, 0, 0},
         {"c2", "r1", "r2"},
         {1, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh script with no bounds noted yet, so nothing carries over from the
        // case before.
        Script script{{c.values.begin(), c.values.end()}, {c.indices.begin(), c.indices.end()}, {}};
        engine::LogCapture log;
        EXPECT_EQ(Ids(CardDraws::Random(Catalogue(), c.spare, 3, script.Source())), c.drawn);
        // Compares the number of index requests as well as their bounds, so an extra or missing
        // draw shows up even when the cards happen to be right.
        EXPECT_EQ(script.bounds, c.poolSizes);
        EXPECT_TRUE(script.values.empty()) << "values left unused";
        EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 0);
    }
}

TEST(CardDraws, TooFewCardsWarnAndGiveAllThatAreLeftInCatalogueOrder) {
    // Left empty on purpose: this path must not ask for a random value or index at all.
    Script script;
    engine::LogCapture log;
    // Four spare ids leave c2 and r2, one fewer than the three asked for, so both are returned as
    // they stand in the catalogue.
    const auto drawn = CardDraws::Random(Catalogue(), {"c1", "r1", "e1", "s1"}, 3, script.Source());
    EXPECT_EQ(Ids(drawn), (std::vector<std::string>{"c2", "r2"}));
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning, "Not enough cards available to pick 3 unique ones."),
        1);
    EXPECT_TRUE(script.bounds.empty());  // nothing drawn at random
}

// Each matching card gets a key and the lowest keys come first: r1 with 0.9 and r2 with 0.1 give
// r2, r1. With too few cards no key is drawn and catalogue order stays.
TEST(CardDraws, ByRarityOrdersTheMatchingCardsByDrawnKeys) {
    struct Case {
        const char* what;
        Rarity rarity;
        int count;
        engine::StringList spare;
        // One key per matching card, not per card asked for: the equal keys case wants one card
        // and still uses two.
        std::vector<float> keys;
        std::vector<std::string> drawn;
        // Null where the draw must not warn. Asking for exactly as many as there are, such as 2 of
        // 2 Rares, is still a normal draw.
        const char* warning;
    };
    const Case cases[] = {
        {"keys order the cards", Rarity::Rare, 2, {}, {0.9f, 0.1f}, {"r2", "r1"}, nullptr},
        {"equal keys keep catalogue order", Rarity::Common, 1, {}, {0.5f, 0.5f}, {"c1"}, nullptr},
        {"spare ids left out", Rarity::Rare, 1, {"r2"}, {0.3f}, {"r1"}, nullptr},
        {"too few",
         Rarity::Rare,
         3,
         {},
         {},
         {"r1", "r2"},
         "Not enough Rare cards available. Requested: 3, available: 2."},
        {"none at all",
         Rarity::Epic,
         1,
         {"e1"},
         {},
         {},
         "Not enough Epic cards available. Requested: 1, available: 0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Script script{{c.keys.begin(), c.keys.end()}, {}, {}};
        engine::LogCapture log;
        EXPECT_EQ(
            Ids(CardDraws::ByRarity(Catalogue(), c.spare, c.count, c.rarity, script.Source())),
            c.drawn);
        // Keys left over would mean that some matching card was not given one.
        EXPECT_TRUE(script.values.empty());
        if (c.warning)
            EXPECT_EQ(log.Count(engine::LogLevel::Warning, c.warning), 1);
        else
            EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 0);
    }
}

}  // namespace
