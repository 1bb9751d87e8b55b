// The generator's range rules and seeding.
#include <gtest/gtest.h>

#include <set>

#include "engine/random.h"

namespace {

TEST(RandomFacade, IntegerRangeExcludesMaxAndFloatRangeIncludesBothEnds) {
    engine::Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = engine::Random::Range(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(engine::Random::Range(5, 5), 5);  // empty range gives its minimum
    EXPECT_EQ(engine::Random::Range(5, 2), 5);
    for (int i = 0; i < 2000; ++i) {
        float f = engine::Random::Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
        float u = engine::Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

TEST(RandomFacade, SameSeedGivesSameSequence) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(engine::Random::Range(0, 1000));
        return v;
    };
    engine::Random::Seed(42);
    auto a = draw();
    engine::Random::Seed(42);
    EXPECT_EQ(draw(), a);
    engine::Random::Seed(43);
    EXPECT_NE(draw(), a);
}

}  // namespace
