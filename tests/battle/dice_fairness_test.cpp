// The dice the turn start rolls, over many turns with no enhancer: every face
// as likely as the others, and the three dice of a turn drawn apart from each
// other. Seeded, so the figures are the same on every run; the bounds are
// wide for a fair die yet far below what a biased path gives (a face never
// rolled, a face that wins twice as often, dice that share one draw).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "battle/dice.h"
#include "engine/random.h"
#include "flow_kit.h"

namespace {

// Pearson's statistic of the counts against equal expected counts.
template <std::size_t N>
double ChiSquare(const std::array<int, N>& counts, int total) {
    const double expected = static_cast<double>(total) / N;
    double sum = 0;
    for (int c : counts) sum += (c - expected) * (c - expected) / expected;
    return sum;
}

class DiceFairness : public flow_kit::Board {
protected:
    void SetUp() override {
        Board::SetUp();
        AddEnemy("Dummy", 40, flow_kit::Profile(0, 0));
        RunFrames(1);
        engine::Random::Seed(20270104);
    }

    // The faces of `turns` turn starts, three a turn, as the turn flow rolls them.
    std::vector<std::array<int, 3>> Turns(int turns) {
        std::vector<std::array<int, 3>> out;
        out.reserve(static_cast<std::size_t>(turns));
        for (int t = 0; t < turns; ++t) {
            dice->RemoveAllDice(false);
            flow->RollDiceSetSwap();
            const std::vector<Dice*> row = dice->GetDice();
            if (row.size() != 3) {
                ADD_FAILURE() << "turn " << t << " rolled " << row.size() << " dice";
                break;
            }
            out.push_back({row[0]->value, row[1]->value, row[2]->value});
            if (t % 64 == 0) RunFrames(1);  // the removed dice go
        }
        return out;
    }
};

constexpr int kTurns = 20000;  // 60 000 dice

TEST_F(DiceFairness, EveryFaceComesUpAsOftenAsTheOthers) {
    std::array<int, 6> faces{};
    int dice = 0;
    for (const auto& turn : Turns(kTurns))
        for (int f : turn) {
            ASSERT_TRUE(Dice::IsFace(f)) << f;
            ++faces[static_cast<std::size_t>(f - 1)];
            ++dice;
        }
    ASSERT_GE(dice, 60000);
    // 5 degrees of freedom: 20.5 is passed by chance once in a thousand runs.
    EXPECT_LT(ChiSquare(faces, dice), 20.5);
    for (int c : faces) EXPECT_NEAR(c, dice / 6.0, dice / 60.0);  // each within 10 %
}

TEST_F(DiceFairness, TheThreeDiceOfATurnAreDrawnApart) {
    const auto turns = Turns(kTurns);
    ASSERT_EQ(turns.size(), static_cast<std::size_t>(kTurns));
    std::array<int, 216> outcomes{};
    int triples = 0;
    for (const auto& [a, b, c] : turns) {
        ++outcomes[static_cast<std::size_t>(36 * (a - 1) + 6 * (b - 1) + (c - 1))];
        if (a == b && b == c) ++triples;
    }
    // A triple is 1 turn in 36: 556 of 20 000, give or take 23.
    const double share = static_cast<double>(triples) / kTurns;
    const double sd = std::sqrt((1.0 / 36) * (35.0 / 36) / kTurns);
    EXPECT_NEAR(share, 1.0 / 36, 4 * sd) << triples << " triples";
    // Each ordered outcome as likely as the others: 215 degrees of freedom,
    // 290 is passed by chance about once in a thousand runs.
    EXPECT_LT(ChiSquare(outcomes, kTurns), 290.0);
}

}  // namespace
