// Coins, health, block, damage, intents and the run's totals at the int range's
// top, each through the path the game takes: the sum stops there, never wraps.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "battle/game_manager.h"
#include "battle/screen_shake_manager.h"
#include "combatant_kit.h"
#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/run_state.h"
#include "support/app_fixture.h"

namespace {

using namespace combatant_kit;

// Sets up what the damage cases need around a hit: sounds, a shake manager and, since one case
// kills a member, a game manager.
class SaturatingSums : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Sounds();
        engine::BuildScope scope;
        GameObject::Create("Shake").AddComponent<ScreenShakeManager>();
        GameObject::Create("GameManager").AddComponent<GameManager>();
        BattleData::Reset();
    }
};

// One sum to be pushed past INT_MAX. The function does the whole case and returns the result, so
// the loop only has to compare it.
struct SumCase {
    const char* name;
    // Sets the case up, takes the game's path and returns the number it left.
    std::function<int(engine::SaveStore&)> sum;
    int expected;
};

// A key that was never written reads as -1, which cannot be mistaken for a saturated sum.
int Load(engine::SaveStore& s, const char* key) {
    return s.LoadInt(key, -1);
}

// Every case starts close enough to the top that a plain int addition or doubling would overflow,
// which is undefined behaviour for signed integers in C++. Each is to end at exactly INT_MAX.
TEST_F(SaturatingSums, EverySumStopsAtTheTopOfTheRange) {
    const SumCase cases[] = {
        {"coins held take a battle's coins",
         [](auto& s) {
             // Already at the top, so any gain at all would overflow. The 26 coins have to leave
             // the number as it is.
             s.Save(ConstKeys::COINS, INT_MAX);
             RunState::CollectBattleCoins(26);
             return Load(s, ConstKeys::COINS);
         },
         INT_MAX},
        {"the coins ever won take a battle's coins",
         [](auto& s) {
             // Only 3 below the top, so the sum saturates part of the way through the gain. The
             // function's return value is checked here, not a stored key.
             s.Save(ConstKeys::TOTAL_COINS, INT_MAX - 3);
             return RunState::CollectBattleCoins(26);
         },
         INT_MAX},
        {"an event's huge gain",
         [](auto& s) {
             // The mirror case: a small stored number and a gain that is itself INT_MAX.
             s.Save(ConstKeys::COINS, 50);
             RunState::CollectEventCoins(INT_MAX);
             return Load(s, ConstKeys::COINS);
         },
         INT_MAX},
        {"an event's huge gain counted as collected",
         [](auto& s) {
             // The same call also adds to the run's collected coins, a separate sum under its own
             // key that needs its own limit.
             s.Save(ConstKeys::BATTLE_DATA_COINS_COLLECTED, 50);
             RunState::CollectEventCoins(INT_MAX);
             return Load(s, ConstKeys::BATTLE_DATA_COINS_COLLECTED);
         },
         INT_MAX},
        {"enemies killed",
         [](auto& s) {
             s.Save(ConstKeys::BATTLE_DATA_ENEMIES_KILLED, INT_MAX);
             RunState::CountEnemyKilled();
             return Load(s, ConstKeys::BATTLE_DATA_ENEMIES_KILLED);
         },
         INT_MAX},
        {"a die face's count",
         [](auto& s) {
             // The sixth entry of the list goes to this key. Stored count and added count are both
             // near the top, so their true sum is almost twice the range.
             s.Save(ConstKeys::RUN_SIX_COUNT, INT_MAX - 1);
             RunState::AddDiceFaceCounts({0, 0, 0, 0, 0, INT_MAX});
             return Load(s, ConstKeys::RUN_SIX_COUNT);
         },
         INT_MAX},
        {"battles won",
         [](auto& s) {
             s.Save(ConstKeys::BATTLE_BOSS_FINISHED, INT_MAX);
             RunState::CountBattleFinished(BattleData::BATTLE_BOSS);
             return Load(s, ConstKeys::BATTLE_BOSS_FINISHED);
         },
         INT_MAX},
        {"damage received by the run, an enemy's blow of 2^31-1",
         [](auto&) {
             // Starting from 10 makes the full blow overflow the total. The member has only 40
             // health, so the case also relies on the whole blow being counted and not just the 40
             // lost.
             BattleData::totalDamageTaken = 10;
             Player& p = Make<Player>("Member");
             p.healthBar->Init(40, 40);
             p.healthBar->TakeDamage(INT_MAX, false);
             return BattleData::totalDamageTaken;
         },
         INT_MAX},
        {"damage dealt by the run",
         [](auto&) {
             BattleData::totalDamageDealt = 10;
             Enemy& e = Make<Enemy>("Foe");
             // The largest possible bar, so that a hit of INT_MAX - 5 leaves 5 health and no death
             // is involved. The total would be 10 + INT_MAX - 5, which is 5 over the top.
             e.healthBar->Init(INT_MAX, INT_MAX);
             e.healthBar->TakeDamage(INT_MAX - 5, true);  // a hit that leaves it standing
             return BattleData::totalDamageDealt;
         },
         INT_MAX},
        {"block on block",
         [](auto&) {
             Player& p = Make<Player>("Member");
             // The first call alone reaches the limit and the second has to leave it there. The
             // badge text is checked too, as it must show the saturated number.
             p.AddBlock(INT_MAX);
             p.AddBlock(INT_MAX);
             EXPECT_EQ(p.healthBar->blockText->text, std::to_string(INT_MAX));
             return p.healthBar->block;
         },
         INT_MAX},
        {"a heal on a huge bar",
         [](auto&) {
             Enemy& e = Make<Enemy>("Foe");
             // The maximum is INT_MAX itself, so capping at the maximum after a plain addition
             // would come too late: the sum has to be limited while it is formed.
             e.healthBar->Init(INT_MAX - 1, INT_MAX);
             e.healthBar->Heal(INT_MAX);
             return e.healthBar->currentHealth;
         },
         INT_MAX},
        {"an attack intent raised and doubled",
         [](auto&) {
             Enemy& e = Make<Enemy>("Foe");
             const SkillDataPtr attack = Record(Kind::Attack);
             // Raising by 5 already passes the top and the factor of 2 then acts on the limited
             // value, so both steps have to saturate.
             e.AddIntent(attack, INT_MAX - 1);
             e.UpdateIntent(attack, 5, 2);
             return e.GetIntentSkill(attack)->value;
         },
         INT_MAX},
        {"a status added to and doubled",
         [](auto&) {
             Enemy& e = Make<Enemy>("Foe");
             const SkillDataPtr poison = Record(Kind::Poison);
             // The second call adds to the same status: 9 on top of INT_MAX - 1. The doubling that
             // follows starts from the limit.
             e.AddStatusEffect(poison, INT_MAX - 1);
             e.AddStatusEffect(poison, 9);
             e.DoubleAllSkills();
             return e.GetStatusEffectSkill(poison)->value;
         },
         INT_MAX},
    };
    for (const SumCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the totals that earlier cases left behind. Cases that use the store write their
        // own key first, so they do not depend on the order.
        BattleData::Reset();
        EXPECT_EQ(c.sum(store()), c.expected);
    }
}

}  // namespace
