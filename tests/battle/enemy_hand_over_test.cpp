// The enemy line-up: living enemies, the leader, swaps, and the hand-over of the
// lead when the enemy leader dies.
#include <gtest/gtest.h>

#include "battle/enemy_manager.h"
#include "combatant_kit.h"
#include "core/const_keys.h"
#include "support/app_fixture.h"

namespace {

using namespace combatant_kit;
using engine::Vec3;

// Puts an EnemyManager on the running app. Tests add enemies with Spawn, hurt them through their
// health bars and let simulated time pass, then read positions, flags and avatars.
class EnemyHandOver : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RunFrames(1);
        engine::BuildScope scope;
        manager = &GameObject::Create("EnemyManager").AddComponent<EnemyManager>();
    }
    // Registers the enemy in the manager by hand with 10 of 10 health. Enemies are appended, so
    // the order of Spawn calls is the order in which the manager lists them and looks for a leader
    // or an heir.
    Enemy& Spawn(const char* name, Vec3 at, bool leader = false) {
        Enemy& e = Make<Enemy>(name, at);
        e.healthBar->Init(10, 10);
        e.isLeader = leader;
        manager->enemies.emplace_back(&e);
        return e;
    }
    static Vec3 At(const Enemy& e) { return e.transform().position(); }
    EnemyManager* manager = nullptr;
};

TEST_F(EnemyHandOver, LivingEnemiesAndTheLeaderInSpawnOrder) {
    ASSERT_EQ(EnemyManager::Instance, manager);
    EXPECT_EQ(manager->GetEnemyLeader(), nullptr);
    Enemy& a = Spawn("A", {-2, 0, 0});
    // B and C both carry the leader flag, and the first flagged one in the list is the answer. B's
    // death takes it out of GetAllEnemies but does not pass the lead to C.
    Enemy& b = Spawn("B", {2, 0, 0}, true);
    Enemy& c = Spawn("C", {4, 0, 0}, true);
    b.isDead = true;
    EXPECT_EQ(manager->GetAllEnemies(), (std::vector<Enemy*>{&a, &c}));
    EXPECT_EQ(manager->GetEnemyLeader(), &b);  // dead or alive
}

TEST_F(EnemyHandOver, DeadLeaderHandsTheLeadToTheFirstLivingEnemyAndDissolves) {
    Enemy& leader = Spawn("Leader", {-2, 0, 0}, true);
    Enemy& dead = Spawn("Fallen", {0, 0, 0});
    Enemy& heir = Spawn("Heir", {2, 0, 0});
    dead.healthBar->TakeDamage(10, false);  // not the leader: no hand-over, gone at once
    // Saved after the Fallen's death, so the leader's kill alone takes the count from 4 to 5.
    store().Save(ConstKeys::BATTLE_DATA_ENEMIES_KILLED, 4);

    leader.healthBar->TakeDamage(12, false);
    EXPECT_TRUE(leader.isDead);
    EXPECT_EQ(store().LoadInt(ConstKeys::BATTLE_DATA_ENEMIES_KILLED), 5);
    // The waits add up from the killing blow: the checks come at 0.9 s, 1.5 s, 2.1 s and 3.1 s.
    RunFor(0.9f);
    // Until the hand-over the dead one still leads, in place, undissolved.
    EXPECT_EQ(manager->GetEnemyLeader(), &leader);
    EXPECT_EQ(At(leader), (Vec3{-2, 0, 0}));
    EXPECT_TRUE(leader.healthBar->gameObject().activeSelf());

    RunFor(0.6f);  // the swap runs: over and under the middle
    EXPECT_FALSE(leader.healthBar->gameObject().activeSelf());
    EXPECT_GT(At(leader).y, 0);
    EXPECT_LT(At(heir).y, 0);
    EXPECT_FLOAT_EQ(leader.avatar->dissolveAmount, 0);  // waits its 1 s first

    RunFor(0.6f);
    EXPECT_EQ(At(leader), (Vec3{2, 0, 0}));
    EXPECT_EQ(At(heir), (Vec3{-2, 0, 0}));
    EXPECT_TRUE(heir.isLeader);
    EXPECT_FALSE(leader.isLeader);
    EXPECT_EQ(manager->GetEnemyLeader(), &heir);
    const float dissolving = leader.avatar->dissolveAmount;
    EXPECT_GT(dissolving, 0);
    EXPECT_LT(dissolving, 1);

    RunFor(1.0f);
    EXPECT_FLOAT_EQ(leader.avatar->dissolveAmount, 1);
    // Off the board with the dissolve, yet kept for the battle's lookups.
    EXPECT_TRUE(leader.gameObject().IsAlive());
    EXPECT_FALSE(leader.gameObject().activeSelf());
    // The Fallen stands before the Heir in the list, yet it was passed over as heir and never left
    // its place.
    EXPECT_EQ(At(dead), (Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(dead.avatar->dissolveAmount, 1);
    EXPECT_FALSE(dead.healthBar->gameObject().activeSelf());
    EXPECT_FALSE(dead.gameObject().activeSelf());
    EXPECT_EQ(manager->GetAllEnemies(), (std::vector<Enemy*>{&heir}));
}

TEST_F(EnemyHandOver, LastEnemyDyingAsLeaderJustDissolves) {
    Enemy& last = Spawn("Last", {1, 0, 0}, true);
    // With no living enemy to take over, the dead one keeps both its place and the leader flag
    // while it dissolves. No count was saved beforehand, so this kill makes it 1.
    last.healthBar->TakeDamage(20, true);
    RunFor(3.1f);
    EXPECT_EQ(At(last), (Vec3{1, 0, 0}));
    EXPECT_TRUE(last.isLeader);
    EXPECT_FLOAT_EQ(last.avatar->dissolveAmount, 1);
    EXPECT_EQ(store().LoadInt(ConstKeys::BATTLE_DATA_ENEMIES_KILLED), 1);
}

TEST_F(EnemyHandOver, AnImmobileLivingEnemyOnlyMovesWhenSwappedSecond) {
    Enemy& rooted = Spawn("Rooted", {-2, 0, 0}, true);
    Enemy& other = Spawn("Other", {2, 0, 0});
    rooted.immobile = true;
    // The argument order decides. With the immobile enemy first, nobody moves and the lead stays;
    // with it second, the same pair trades places and the lead passes to the other.
    manager->SwapEnemy(&rooted, &other);
    RunFor(1.2f);
    EXPECT_EQ(At(rooted), (Vec3{-2, 0, 0}));
    EXPECT_TRUE(rooted.isLeader);

    manager->SwapEnemy(&other, &rooted);
    RunFor(1.2f);
    EXPECT_EQ(At(rooted), (Vec3{2, 0, 0}));
    EXPECT_EQ(At(other), (Vec3{-2, 0, 0}));
    EXPECT_TRUE(other.isLeader);
    EXPECT_FALSE(rooted.isLeader);

    // Dead, it no longer holds its ground.
    rooted.isDead = true;
    // This is the call order that was refused while the enemy lived. From x = 2 it now gets back
    // to x = -2.
    manager->SwapEnemy(&rooted, &other);
    RunFor(1.2f);
    EXPECT_EQ(At(rooted), (Vec3{-2, 0, 0}));
}

}  // namespace
