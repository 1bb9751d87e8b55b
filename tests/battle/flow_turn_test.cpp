// One player turn and End Turn on the simulated clock: the phases, attacks
// through block, Reflect and Armor Breaker, the enemies' intent draws, the
// statuses that reshape an attack, and the victory found at the next turn start.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "core/const_keys.h"
#include "core/localization_helper.h"
#include "engine/random.h"
#include "flow_kit.h"

namespace {

using namespace flow_kit;

class FlowTurn : public Board {};

TEST_F(FlowTurn, PhasesAttacksAndTheVictoryAtTheNextTurnStart) {
    // Profiles with equal ends make the enemies' attacks fixed, so the health figures below can be
    // exact. The front enemy's 5 health falls to the leader's 6, which leaves only the back enemy
    // to strike.
    Enemy& front = AddEnemy("Slime", 5, Profile(4, 4));
    Enemy& back = AddEnemy("Golem", 30, Profile(4, 4));
    RunFrames(1);
    flow->RollDiceSetSwap();
    EXPECT_EQ(flow->TurnCount, 1);
    EXPECT_EQ(label->text, LocalizationHelper::GetLocalizedText("turn_txt") + " 1");
    EXPECT_EQ(dice->GetDice().size(), 3u);
    EXPECT_EQ(Intent(back, Kind::Attack), 4) << "no skill entries: the first turn attacks";
    EXPECT_EQ(audio.Count(engine::AudioEvent::Kind::PlayOneShot, "Enchant"), 2);
    EXPECT_TRUE(ButtonShown()) << "nothing to play at the turn start";

    // What the player's cards would give: an attack for the leader, and block.
    squad[0]->AddIntent(Of(Kind::Attack), 6);
    squad[0]->AddBlock(3);
    flow->EndTurn();
    // The checks follow one clock from End Turn: 0.4 s, 0.8 s, 1.8 s, 2.4 s and 3.4 s. A changed
    // pause in the chain can move an event past its check, so these steps have to be adjusted
    // together.
    RunFor(0.4f);
    EXPECT_EQ(Health(front), 5) << "the squad attacks after the first pause";
    RunFor(0.4f);
    EXPECT_TRUE(front.isDead);
    RunFor(1.0f);  // 1.8 s: the enemy phase has begun, its attack not yet
    EXPECT_EQ(Intent(*squad[0], Kind::Attack), -1) << "used up";
    EXPECT_EQ(Health(*squad[0]), 20);
    EXPECT_EQ(Block(*squad[0]), 3);
    RunFor(0.6f);  // 2.4 s
    EXPECT_EQ(Block(*squad[0]), 0);
    // A single attack of 4 meets 3 block, so 1 gets through and 20 becomes 19. Had the dead front
    // enemy attacked too, the health would be 15.
    EXPECT_EQ(Health(*squad[0]), 19) << "4 through 3 block";
    EXPECT_EQ(flow->TurnCount, 1);
    RunFor(1.0f);
    EXPECT_EQ(flow->TurnCount, 2);
    EXPECT_FALSE(outcome->gameWon());

    // The first living enemy is attacked once the leader is dead.
    squad[0]->AddIntent(Of(Kind::Attack), 40);
    flow->EndTurn();
    RunFor(1.0f);
    EXPECT_TRUE(back.isDead);
    EXPECT_FALSE(outcome->gameWon()) << "only a turn start tests for victory";
    RunFor(3.0f);
    EXPECT_TRUE(outcome->gameWon());
    // The count stays at 2 because victory is found before the new turn is counted.
    EXPECT_EQ(flow->TurnCount, 2);
}

// An empty line-up is broken content, not a won battle; a squad member
// without health would leave a board no turn can start on.
struct NoTurn {
    // One way for a battle to be unable to start. leaderMaxHealth is used for both current and
    // maximum health, and reason is the text expected after the fixed start of the logged error.
    const char* name;
    bool addEnemy;
    int leaderMaxHealth;
    const char* reason;
};
// GoogleTest finds this overload by argument lookup and uses it to print the parameter. Without it
// a failure would show the struct as raw bytes.
void PrintTo(const NoTurn& c, std::ostream* out) {
    *out << c.name;
}
class FlowNoTurn : public Board, public ::testing::WithParamInterface<NoTurn> {};

TEST_P(FlowNoTurn, EndsTheBattleWithAnErrorAndNothingWon) {
    const NoTurn& c = GetParam();
    if (c.addEnemy) AddEnemy("Slime", 5, Profile(4, 4));
    squad[0]->healthBar->Init(c.leaderMaxHealth, c.leaderMaxHealth);
    RunFrames(1);
    flow->RollDiceSetSwap();
    flow->RollDiceSetSwap();  // a second start stays quiet
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error,
                                  std::string("The battle cannot go on: ") + c.reason),
              1);
    // Aborted is an ending of its own, so neither the won nor the lost flag may be set with it,
    // and the checks on the store below expect no battle result to be written.
    EXPECT_TRUE(outcome->aborted());
    EXPECT_FALSE(outcome->gameWon());
    EXPECT_FALSE(outcome->gameover());
    EXPECT_EQ(flow->TurnCount, 0);
    EXPECT_TRUE(dice->GetDice().empty());
    EXPECT_FALSE(store().HasKey(ConstKeys::BATTLE_DATA_DAMAGE_DEALT)) << "saved as by an outcome";
    EXPECT_FALSE(store().LoadBool(ConstKeys::CURRENT_BATTLE_STATUS, false));
}

// The last argument turns the case's name into the test's suffix, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlowNoTurn,
    ::testing::Values(NoTurn{"NoEnemy", false, 20, "no enemy has been in this battle"},
                      NoTurn{"NoHealth", true, 0, "squad member Knight has no health"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTurn, ReflectStrikesBackWithTheSmallerValue) {
    Enemy& enemy = AddEnemy("Mirror", 20, Profile(1, 1));
    RunFrames(1);
    enemy.AddBlock(2);
    enemy.AddStatusEffect(Of(Kind::Reflect), 4);
    squad[0]->AddIntent(Of(Kind::Attack), 6);
    // Runs the attack routine alone, without the turn chain, so the times below count from the
    // attack itself: the blow lands within 0.3 s and the answer follows within the next second.
    flow->StartRoutine(
        flow->PerformAttack(squad[0]->GetIntentSkill(Of(Kind::Attack)), squad[0], &enemy));
    RunFor(0.3f);
    EXPECT_EQ(Health(enemy), 16) << "6 through 2 block";
    EXPECT_EQ(Health(*squad[0]), 20);
    RunFor(1.0f);
    // Reflect 4 against an attack of 6 answers with 4, so the leader goes from 20 to 16.
    EXPECT_EQ(Health(*squad[0]), 16) << "struck back with 4";
    EXPECT_EQ(Status(enemy, Kind::Reflect), -1);
    EXPECT_EQ(Health(enemy), 16) << "no answer to the answer";
}

TEST_F(FlowTurn, ArmorBreakerAbsorbsTheWholeAttackBeforeReflect) {
    Enemy& enemy = AddEnemy("Shell", 20, Profile(1, 1));
    RunFrames(1);
    // The value is 0 because only the status being there matters: it takes the whole 6, whatever
    // its own number.
    enemy.AddStatusEffect(Of(Kind::ArmorBreaker), 0);
    enemy.AddStatusEffect(Of(Kind::Reflect), 4);
    squad[0]->AddIntent(Of(Kind::Attack), 6);
    // The same pointer serves the second attack below, so PerformAttack must leave the intent with
    // its owner.
    Skill* intent = squad[0]->GetIntentSkill(Of(Kind::Attack));
    flow->StartRoutine(flow->PerformAttack(intent, squad[0], &enemy));
    RunFor(0.3f);
    EXPECT_EQ(combatant_kit::Shown(enemy.healthBar->floatingTextBlock), "6");
    RunFor(1.0f);
    EXPECT_EQ(Health(enemy), 20);
    EXPECT_EQ(Health(*squad[0]), 20) << "an absorbed attack is not reflected";
    EXPECT_EQ(Status(enemy, Kind::ArmorBreaker), -1);
    EXPECT_EQ(Status(enemy, Kind::Reflect), 4);

    // Armor Breaker is gone now but Reflect 4 was kept, so the same attack lands in full, 20 - 6 =
    // 14, and is answered, 20 - 4 = 16.
    flow->StartRoutine(flow->PerformAttack(intent, squad[0], &enemy));
    RunFor(1.5f);
    EXPECT_EQ(Health(enemy), 14);
    EXPECT_EQ(Health(*squad[0]), 16);
}

TEST_F(FlowTurn, IntentDrawsCoverBothEndsOfEachRange) {
    // The enemy shares this profile object, so the skill entry pushed on further down reaches it
    // without being set again.
    auto profile = Profile(2, 4);
    profile->minBlock = 1;
    profile->maxBlock = 3;
    Enemy& enemy = AddEnemy("Dummy", 50, profile);
    RunFrames(1);
    // A fixed seed makes the draws repeatable. The first 150 are first-turn draws, which may give
    // no block, and the other 150 have to supply all three block values.
    engine::Random::Seed(7);
    std::set<int> attacks, blocks;
    for (int i = 0; i < 300; ++i) {
        flow->SetEnemyIntent(i < 150);
        if (int a = Intent(enemy, Kind::Attack); a >= 0) attacks.insert(a);
        if (Block(enemy) > 0) {
            EXPECT_GE(i, 150) << "no block from the first turn's draw";
            blocks.insert(Block(enemy));
        }
        // Block left standing would still be there after the next draw and be taken for its
        // result, even when that draw gave an attack.
        enemy.RemoveBlock();
    }
    EXPECT_EQ(attacks, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(blocks, (std::set<int>{1, 2, 3}));

    // The test switch: exactly one of the profile's skill entries, nothing else.
    profile->skillEntries.push_back({Of(Kind::Poison), 5, 7});
    // The 60 draws add no filter for -1, unlike the loop above: a draw without Poison would put -1
    // in the set and fail the comparison.
    flow->isTest = true;
    std::set<int> poison;
    for (int i = 0; i < 60; ++i) {
        flow->SetEnemyIntent(false);
        EXPECT_EQ(Intent(enemy, Kind::Attack), -1);
        poison.insert(Intent(enemy, Kind::Poison));
    }
    EXPECT_EQ(poison, (std::set<int>{5, 6, 7}));
}

TEST_F(FlowTurn, StatusesReshapeTheAttackAndAreUsedUp) {
    Enemy& enemy = AddEnemy("Brute", 50, Profile(1, 1));
    RunFrames(1);
    enemy.AddIntent(Of(Kind::Attack), 6);
    for (auto [kind, v] :
         {std::pair{Kind::Weaken, 2}, {Kind::Power, 3}, {Kind::Berserk, 0}, {Kind::Grow, 1}})
        enemy.AddStatusEffect(Of(kind), v);
    flow->StartRoutine(flow->ProcessStatusEffects(&enemy));
    RunFor(5.0f);
    // Doubling has to come last: 6 - 2 + 1 + 3 = 8, then 16. Doubled straight after Weaken, the
    // result would be 4 x 2 + 4 = 12.
    EXPECT_EQ(Intent(enemy, Kind::Attack), 16) << "(6 - 2 + 1 + 3) x 2";
    EXPECT_EQ(Status(enemy, Kind::Weaken), -1);
    EXPECT_EQ(Status(enemy, Kind::Power), -1);
    EXPECT_EQ(Status(enemy, Kind::Berserk), -1);
    EXPECT_EQ(Status(enemy, Kind::Grow), 1) << "Grow stays";

    // Weaken beyond the attack leaves 0.
    enemy.AddStatusEffect(Of(Kind::Weaken), 30);
    // The attack is 16 and Weaken 30, so it stops at 0 before Grow adds its 1. If the floor came
    // only after Grow, 16 - 30 + 1 would end at 0 instead.
    flow->StartRoutine(flow->ProcessStatusEffects(&enemy));
    RunFor(3.0f);
    EXPECT_EQ(Intent(enemy, Kind::Attack), 1) << "0, then Grow's 1";
}

TEST_F(FlowTurn, StealthClearsEveryEnemysIntentsAndRegenerateHeals) {
    Enemy& a = AddEnemy("Slime", 30, Profile(1, 1));
    Enemy& b = AddEnemy("Golem", 30, Profile(1, 1));
    RunFrames(1);
    a.AddIntent(Of(Kind::Attack), 5);
    b.AddIntent(Of(Kind::Poison), 2);
    // Starts at 10 of 20 so that healing by 4 shows in full and is not cut off at the maximum.
    squad[1]->healthBar->Init(10, 20);
    // One squad member's Stealth empties the intents of both enemies, Poison as well as Attack.
    squad[1]->AddStatusEffect(Of(Kind::Stealth), 0);
    squad[1]->AddStatusEffect(Of(Kind::Regenerate), 4);
    flow->StartRoutine(flow->ProcessStatusEffects(squad[1]));
    RunFor(4.0f);
    EXPECT_TRUE(a.intents.empty());
    EXPECT_TRUE(b.intents.empty());
    EXPECT_EQ(Health(*squad[1]), 14);
    EXPECT_EQ(Status(*squad[1], Kind::Stealth), -1);
    EXPECT_EQ(Status(*squad[1], Kind::Regenerate), -1);
}

TEST_F(FlowTurn, TurnStartStatusesOfTheSquad) {
    AddEnemy("Slime", 30, Profile(1, 1));
    RunFrames(1);
    squad[0]->AddStatusEffect(Of(Kind::Poison), 3);
    squad[0]->AddBlock(5);
    squad[1]->AddStatusEffect(Of(Kind::Burn), 2);
    squad[1]->AddStatusEffect(Of(Kind::Immobile), 1);
    // Chill 9 is more than the row's three dice, so the count has to stop at the row's end.
    squad[2]->AddStatusEffect(Of(Kind::Chill), 9);
    flow->RollDiceSetSwap();
    RunFor(8.0f);
    // The 5 block would have stopped all 3 Poison. Health still drops from 20 to 17, and the
    // status then falls by one to 2.
    EXPECT_EQ(Health(*squad[0]), 17) << "Poison past block, which the turn start took";
    EXPECT_EQ(Status(*squad[0], Kind::Poison), 2);
    EXPECT_EQ(line->swapCount, 0);
    int burned = 0;
    for (Dice* d : dice->GetDice()) {
        // isBurned adds 1 for a burned die, so the total must match the Burn value of 2.
        burned += d->isBurned;
        EXPECT_EQ(d->value, 1) << "Chill beyond the row takes every die";
    }
    EXPECT_EQ(burned, 2);
    // Chill was put on squad[2], the other two on squad[1], hence the choice of index.
    for (Kind k : {Kind::Burn, Kind::Immobile, Kind::Chill})
        EXPECT_EQ(Status(*squad[k == Kind::Chill ? 2 : 1], k), -1);
    EXPECT_TRUE(ButtonShown());
}

// A member at 0 that no blow felled (a bar brought down by a heal below 0) is
// fallen at the turn start: the battle is lost, not waited on for ever.
TEST_F(FlowTurn, AMemberAtZeroAtTheTurnStartFallsAndTheBattleIsLost) {
    AddEnemy("Slime", 30, Profile(1, 1));
    RunFrames(1);
    // Heal with a negative amount brings the bar to 0 without the death handling a blow sets off,
    // which is why isDead is still false before the turn start.
    squad[1]->healthBar->Heal(-100);
    ASSERT_EQ(Health(*squad[1]), 0);
    ASSERT_FALSE(squad[1]->isDead);
    flow->RollDiceSetSwap();
    EXPECT_TRUE(squad[1]->isDead);
    EXPECT_TRUE(outcome->gameover());
    // The fallen member is found before the turn is counted, so the count stays at 0.
    EXPECT_EQ(flow->TurnCount, 0) << "no turn on a lost battle";
    EXPECT_FALSE(squad[0]->isDead);
    EXPECT_FALSE(squad[2]->isDead);
}

}  // namespace
