// The generators' range rules and seeding, and the two streams kept apart.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/random.h"

namespace {

// One table row per generator lets the same checks run on both. Range is overloaded, and the
// pointer types here select the int or float version.
struct Stream {
    const char* name;
    int (*range)(int, int);
    float (*rangeF)(float, float);
    float (*value)();
};

const Stream kStreams[] = {
    {"rules", engine::Random::Range, engine::Random::Range, engine::Random::Value},
    {"looks", engine::LooksRandom::Range, engine::LooksRandom::Range, engine::LooksRandom::Value},
};

TEST(RandomFacade, IntegerRangeExcludesMaxAndFloatRangeIncludesBothEnds) {
    // One seed is enough for both rows, as seeding the rules also fixes the looks.
    engine::Random::Seed(7);
    for (const Stream& s : kStreams) {
        SCOPED_TRACE(s.name);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = s.range(1, 4);
            ASSERT_GE(v, 1);
            ASSERT_LT(v, 4);
            seen.insert(v);
        }
        // 2000 draws over three values are plenty to meet each one, so this shows that none is
        // left out.
        EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
        EXPECT_EQ(s.range(5, 5), 5);  // empty range gives its minimum
        // A reversed range also gives its first argument.
        EXPECT_EQ(s.range(5, 2), 5);
        for (int i = 0; i < 2000; ++i) {
            float f = s.rangeF(2.0f, 3.0f);
            ASSERT_GE(f, 2.0f);
            ASSERT_LE(f, 3.0f);
            float u = s.value();
            ASSERT_GE(u, 0.0f);
            ASSERT_LE(u, 1.0f);
        }
    }
}

// Twenty values from 0 to 999, long enough that two different sequences are very unlikely to match
// by chance.
std::vector<int> Draw(int (*range)(int, int)) {
    std::vector<int> v;
    for (int i = 0; i < 20; ++i) v.push_back(range(0, 1000));
    return v;
}

TEST(RandomFacade, SameSeedGivesSameSequence) {
    engine::Random::Seed(42);
    auto a = Draw(engine::Random::Range);
    engine::Random::Seed(42);
    EXPECT_EQ(Draw(engine::Random::Range), a);
    engine::Random::Seed(43);
    EXPECT_NE(Draw(engine::Random::Range), a);
}

TEST(RandomStreams, TheLooksNeverShiftTheRulesSequence) {
    engine::Random::Seed(42);
    const auto plain = Draw(engine::Random::Range);

    engine::Random::Seed(42);
    std::vector<int> mixed;
    for (int i = 0; i < 20; ++i) {
        // Takes 1, 2, 3 and 4 looks draws in turn before each rules draw, so a shared state would
        // shift the rules unevenly.
        for (int k = 0; k <= i % 4; ++k) engine::LooksRandom::Value();
        mixed.push_back(engine::Random::Range(0, 1000));
    }
    EXPECT_EQ(mixed, plain);

    // Reseeding the looks alone leaves the rules where they were.
    engine::Random::Seed(42);
    // Skips the first twenty values, so next holds draws 21 to 40. Had the looks seed restarted
    // the rules, the last Draw would give other values.
    Draw(engine::Random::Range);
    const auto next = Draw(engine::Random::Range);
    engine::Random::Seed(42);
    Draw(engine::Random::Range);
    engine::LooksRandom::Seed(1);
    EXPECT_EQ(Draw(engine::Random::Range), next);
}

TEST(RandomStreams, TheRulesSeedFixesTheLooksToo) {
    engine::Random::Seed(42);
    const auto looks = Draw(engine::LooksRandom::Range);
    engine::Random::Seed(42);
    EXPECT_EQ(Draw(engine::LooksRandom::Range), looks);
    // Not the rules' own sequence side by side.
    engine::Random::Seed(42);
    // Both streams start from the same seed, so they must differ in how they use it.
    EXPECT_NE(Draw(engine::Random::Range), looks);
}

}  // namespace
