// The enhancer table itself: one row per kind, rows that only use what their
// moment knows, and the order in which a moment's rules open. What each rule
// does on the board is the enhancer timeline test's.
#include "battle/enhancer_effect_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace enhancer_effects;
using Item = EnhancerData::EnhancerItem;

std::string Name(Item k) {
    return std::string(EnumName(k));
}

TEST(EnhancerEffectTable, OneRowPerKindInKindOrderEachActingOncePerMoment) {
    const auto& table = Table();
    ASSERT_EQ(table.size(), EnumNames<Item>::Get().size());
    for (size_t i = 0; i < table.size(); ++i) {
        const Row& row = table[i];
        SCOPED_TRACE(Name(row.kind));
        EXPECT_EQ(static_cast<size_t>(row.kind), i);
        EXPECT_FALSE(row.acts.empty());
        std::set<Moment> moments;
        for (const Act& act : row.acts) {
            EXPECT_TRUE(moments.insert(act.moment).second) << "two acts at one moment";
            EXPECT_FALSE(act.steps.empty());
            EXPECT_EQ(ActOf(row.kind, act.moment), &act);
        }
    }
}

bool LandsOnSomeone(Op op) {
    switch (op) {
        case Op::Block:
        case Op::Heal:
        case Op::Damage:
        case Op::AttackIntent:
        case Op::Status:
        case Op::PoisonDown:
            return true;
        default:
            return false;
    }
}

// A row that tests what its moment never knows never opens (or always does),
// and an action with nobody to land on does nothing: both fail silently in play.
TEST(EnhancerEffectTable, EachActUsesOnlyWhatItsMomentKnows) {
    for (const Row& row : Table()) {
        for (const Act& act : row.acts) {
            SCOPED_TRACE(Name(row.kind) + " at moment " +
                         std::to_string(static_cast<int>(act.moment)));
            const bool counted = act.moment == Moment::CardPlayed || act.moment == Moment::Swap;
            const bool dice = act.moment == Moment::FaceSet || act.moment == Moment::AfterRoll;
            if (!counted) {
                EXPECT_EQ(act.when.countEvery, 0);
                EXPECT_FALSE(act.when.exhausted);
            }
            if (!dice) {
                EXPECT_EQ(act.when.face, 0);
            }
            bool givesFace = false;
            for (const Step& step : act.steps) {
                if (LandsOnSomeone(step.op)) {
                    EXPECT_NE(act.on, On::Nobody);
                }
                if (step.op == Op::SeenPoisonDown) {
                    EXPECT_TRUE(act.when.leaderPoisoned);
                }
                if (step.op == Op::DoubleAttack) {
                    EXPECT_EQ(act.moment, Moment::SquadAttack);
                }
                if (step.op == Op::Face) {
                    givesFace = true;
                    EXPECT_GE(step.amount.Of(0), 1);
                    EXPECT_LE(step.amount.Of(0), 6);
                    EXPECT_EQ(step.amount.perV, 0);
                }
            }
            // A die's face is replaced without an effect on a combatant.
            EXPECT_EQ(givesFace, act.moment == Moment::FaceSet);
            if (act.moment == Moment::FaceSet) {
                EXPECT_EQ(act.on, On::Nobody);
            }
        }
    }
}

// The kinds whose rules open at the moment, in the order they are tried.
std::vector<std::string> Opening(Moment moment, Occasion at) {
    std::vector<std::string> out;
    for (const KindAct& rule : ActsAt(moment))
        if (rule.act->when.Opens(at)) out.push_back(Name(rule.kind));
    return out;
}

std::vector<std::string> Names(const std::vector<Item>& kinds) {
    std::vector<std::string> out;
    for (Item k : kinds) out.push_back(Name(k));
    return out;
}

// Where several kinds act on one occasion the rules give their order: at the
// 20th card the focus blocks before the hand attacks, and a 1 set in turn 5
// becomes 6 by the blueprint, not 5 by the eye, since the first to open wins.
TEST(EnhancerEffectTable, AMomentsRulesOpenInTheOrderTheRulesGive) {
    using enum Item;
    struct Case {
        const char* label;
        Moment moment;
        Occasion at;
        std::vector<Item> opening;
    };
    const Case cases[] = {
        {"20th card, last play",
         Moment::CardPlayed,
         {.count = 20, .exhausted = true},
         {MarkofFocus, StoneHand, IronheartToken}},
        {"10th card", Moment::CardPlayed, {.count = 10}, {MarkofFocus}},
        {"21st card, last play",
         Moment::CardPlayed,
         {.count = 21, .exhausted = true},
         {IronheartToken}},
        {"20th swap, last swap",
         Moment::Swap,
         {.count = 20, .exhausted = true},
         {WarPaint, PhoenixFeather}},
        {"19th swap", Moment::Swap, {.count = 19}, {}},
        {"a 1 in turn 5",
         Moment::FaceSet,
         {.turn = 5, .face = 1},
         {TatteredBlueprint, EldritchEye}},
        {"a 3 in turn 4", Moment::FaceSet, {.turn = 4, .face = 3}, {}},
        {"a 6 rolled", Moment::AfterRoll, {.face = 6}, {ThornedRose, GlassQuill}},
        {"a 1 rolled", Moment::AfterRoll, {.face = 1}, {CopperGears}},
        {"attack in turn 2", Moment::SquadAttack, {.turn = 2}, {SpiritConduit}},
        {"attack in turn 3", Moment::SquadAttack, {.turn = 3}, {}},
        {"end of turn", Moment::EndTurn, {.turn = 1}, {DragonsScale}},
        {"dice marked", Moment::DiceMarked, {.turn = 1}, {ArcSpark, CrownofEchoes}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Opening(c.moment, c.at), Names(c.opening));
    }
}

}  // namespace
