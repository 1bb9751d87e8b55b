/*
 * Pins the texts that other data depends on: save keys, achievement ids, the per-member keys built
 * from a squad id, and the battle kinds. The two table tests walk lists of constant and literal
 * pairs, while the composed keys and battle kinds are compared one by one. The last two tests work
 * on static state, the BattleData fields and the list of reported achievements. They therefore
 * bring that state to a known point before they check it.
 */
#include "core/const_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/achievement_helper.h"
#include "core/battle_data.h"
#include "core/save_keys.h"
#include "core/store_achievements.h"
#include "engine/log.h"

namespace {

// Pairs a constant with its hand-typed text. The view does not own its characters, so a row must
// be built from a constant that outlives the table, not from a temporary string.
struct Named {
    std::string_view constant;
    const char* literal;
};

// The literals are typed here, not taken from the constants, so a changed
// constant (which would orphan every saved game) fails.
TEST(ConstKeys, EveryKeyConstantHoldsItsLiteral) {
    // Nothing here counts the constants, so a new key is covered only once it gets its own row.
    // The text cannot be derived from the constant's name: USED_ENEMIES holds "UsedEnemyProfiles"
    // and SQUAD_HEALTH holds just "Health".
    const std::vector<Named> keys = {
        {ConstKeys::RUN_STARTED, "RunStarted"},
        {ConstKeys::CURRENT_RUN, "CurrentRun"},
        {ConstKeys::MAP_SAVE_DATA, "MapSaveData"},
        {ConstKeys::CURRENT_BATTLE_STATUS, "CurrentBattleStatus"},
        {ConstKeys::CURRENT_BATTLE_ENEMIES, "CurrentBattleEnemies"},
        {ConstKeys::EVENT_ELITE_BATTLE, "EventEliteBattle"},
        {ConstKeys::USED_ENEMIES, "UsedEnemyProfiles"},
        {ConstKeys::BATTLE_NORMAL_FINISHED, "BattleNormalFinished"},
        {ConstKeys::BATTLE_ELITE_FINISHED, "BattleEliteFinished"},
        {ConstKeys::BATTLE_BOSS_FINISHED, "BattleBossFinished"},
        {ConstKeys::BATTLE_DATA_DAMAGE_DEALT, "BattleDataDamageDealt"},
        {ConstKeys::BATTLE_DATA_DAMAGE_RECEIVED, "BattleDataDamageReceived"},
        {ConstKeys::BATTLE_DATA_DICE_USED, "BattleDataDiceUsed"},
        {ConstKeys::BATTLE_DATA_ENEMIES_KILLED, "BattleDataEnemiesKilled"},
        {ConstKeys::BATTLE_DATA_COINS_COLLECTED, "BattleDataCoinsCollected"},
        {ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED, "BattleDataEnhancersCollected"},
        {ConstKeys::BATTLE_DATA_TIME, "BattleDataTime"},
        {ConstKeys::RUN_ONE_COUNT, "RunOneCount"},
        {ConstKeys::RUN_TWO_COUNT, "RunTwoCount"},
        {ConstKeys::RUN_THREE_COUNT, "RunThreeCount"},
        {ConstKeys::RUN_FOUR_COUNT, "RunFourCount"},
        {ConstKeys::RUN_FIVE_COUNT, "RunFiveCount"},
        {ConstKeys::RUN_SIX_COUNT, "RunSixCount"},
        {ConstKeys::COINS, "Coins"},
        {ConstKeys::TOTAL_COINS, "TotalCoins"},
        {ConstKeys::SMITH_KEY, "SmithKey"},
        {ConstKeys::UNLOCK_KEY, "UnlockKey"},
        {ConstKeys::INVENTORY, "Inventory"},
        {ConstKeys::SQUAD_HEALTH, "Health"},
        {ConstKeys::DEFAULT_UNLOCKED_SLOT, "DefaultUnlockedSlot"},
        {ConstKeys::CANNOT_UNLOCK_SMITH, "CannotUnlockSmith"},
        {ConstKeys::ALLCARDSUPGRADED, "AllCardsUpgraded"},
        {ConstKeys::STARTWITHPOISON, "StartWithPoison"},
        {ConstKeys::REDUCECOINPERCENTAGE, "ReduceCoinPercentage"},
        {ConstKeys::INCREASE_ENEMY_HEALTH, "IncreaseEnemyHealth"},
        {ConstKeys::LAST_SLOT_LOCKED, "LastSlotLocked"},
        {ConstKeys::CURRENT_SQUAD, "CurrentSquad"},
        {ConstKeys::CURRENT_SQUAD_LEVEL, "CurrentSquadLevel"},
        {ConstKeys::DIFFICULTY_KEY, "CharacterDifficulties"},
        {ConstKeys::HAS_TUTORIAL_SHOWN, "HasTutorialShown"},
        {ConstKeys::COLLECTION_CARDS, "CollectionCards"},
        {ConstKeys::COLLECTION_ENHANCERS, "CollectionEnhancers"},
        {ConstKeys::FULLSCREEN, "FullScreen"},
        {ConstKeys::MUSIC_VOLUME, "MusicVolume"},
        {ConstKeys::SOUND_VOLUME, "SoundVolume"},
        {ConstKeys::CURRENT_BATTLE, "CurrentBattle"},
        {ConstKeys::HEALTH_KEY, "HealthKey"},
        {ConstKeys::BATTLE_DATA_LEVEL, "BattleDataLevel"},
        {ConstKeys::BATTLE_DATA_CARDS_COLLECTED, "BattleDataCardsCollected"},
        {ConstKeys::TIME_KEY, "TimeKey"},
        {ConstKeys::COLLECTION_SQUADS, "CollectionSquads"},
        {ConstKeys::RESOLUTION, "Resolution"},
        {ConstKeys::Language, "Language"},
    };
    // Comparing a string_view with a literal compares characters, not addresses. EXPECT lets the
    // loop go on, so one run lists every key that changed.
    for (const auto& k : keys) EXPECT_EQ(k.constant, k.literal);
}

// Checks two things per id: that the constant spells its own name, and that kAll holds it at the
// same position. Swapping two entries of kAll passes the first check and fails the second at both
// positions.
TEST(ConstKeys, AchievementIdsEqualTheirNamesInDeclarationOrder) {
    const std::vector<Named> ids = {
        {StoreAchievements::ACH_FIRST_BLOOD, "ACH_FIRST_BLOOD"},
        {StoreAchievements::ACH_ON_A_ROLL, "ACH_ON_A_ROLL"},
        {StoreAchievements::ACH_SMOOTH_OPERATOR, "ACH_SMOOTH_OPERATOR"},
        {StoreAchievements::ACH_MASTER_STRATEGIST, "ACH_MASTER_STRATEGIST"},
        {StoreAchievements::ACH_DICE_DEITY, "ACH_DICE_DEITY"},
        {StoreAchievements::ACH_SMITHS_BLESSING, "ACH_SMITHS_BLESSING"},
        {StoreAchievements::ACH_SHADOWS_JOURNEY, "ACH_SHADOWS_JOURNEY"},
        {StoreAchievements::ACH_SILENT_BUT_DEADLY, "ACH_SILENT_BUT_DEADLY"},
        {StoreAchievements::ACH_STORM_UNLEASHED, "ACH_STORM_UNLEASHED"},
        {StoreAchievements::ACH_ELITE_SLAYER, "ACH_ELITE_SLAYER"},
        {StoreAchievements::ACH_TACTICAL_TAKEDOWN, "ACH_TACTICAL_TAKEDOWN"},
        {StoreAchievements::ACH_UNLUCKY_STREAK, "ACH_UNLUCKY_STREAK"},
        {StoreAchievements::ACH_FULLY_LOADED, "ACH_FULLY_LOADED"},
        {StoreAchievements::ACH_CLEAN_SWEEP, "ACH_CLEAN_SWEEP"},
        {StoreAchievements::ACH_COIN_RUSH, "ACH_COIN_RUSH"},
        {StoreAchievements::ACH_BIG_SPENDER, "ACH_BIG_SPENDER"},
        {StoreAchievements::ACH_BOSS_BREAKER, "ACH_BOSS_BREAKER"},
        {StoreAchievements::ACH_ULTIMATE_COMBO, "ACH_ULTIMATE_COMBO"},
        {StoreAchievements::ACH_UNTOUCHABLE, "ACH_UNTOUCHABLE"},
        {StoreAchievements::ACH_ROGUE_LEGEND, "ACH_ROGUE_LEGEND"},
    };
    // Must be an ASSERT: the loop below indexes kAll up to ids.size(), so a shorter kAll would be
    // read past its end.
    ASSERT_EQ(StoreAchievements::kAll.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Adds the id to any failure in this round, which would otherwise show only the line.
        SCOPED_TRACE(ids[i].literal);
        EXPECT_EQ(ids[i].constant, ids[i].literal);
        // The conversion makes this a comparison of text whatever the element type is; two plain
        // char pointers would be compared by address.
        EXPECT_EQ(std::string_view(StoreAchievements::kAll[i]), ids[i].literal);
    }
}

// The deck key is the bare id, and the other two append a suffix without a separator. The health
// suffix is the same text as ConstKeys::SQUAD_HEALTH.
TEST(ConstKeys, SquadMemberKeysComposeFromTheSquadId) {
    EXPECT_EQ(SquadDeckKey("alpha_knight"), "alpha_knight");
    EXPECT_EQ(SquadHealthKey("alpha_knight"), "alpha_knightHealth");
    // Slots count from 0, so the locks of three slots end in 0, 1 and 2.
    EXPECT_EQ(SquadSlotLockKey("alpha_knight", 0), "alpha_knight0");
    EXPECT_EQ(SquadSlotLockKey("alpha_knight", 1), "alpha_knight1");
    EXPECT_EQ(SquadSlotLockKey("alpha_knight", 2), "alpha_knight2");
}

TEST(ConstKeys, BattleDataKindsAndAppStartState) {
    EXPECT_EQ(std::string_view(BattleData::BATTLE_ELITE), "EliteBattle");
    EXPECT_EQ(std::string_view(BattleData::BATTLE_NORMAL), "NormalBattle");
    EXPECT_EQ(std::string_view(BattleData::BATTLE_BOSS), "BossBattle");

    // Every field checked below first gets a value different from its reset value, so a field that
    // Reset skips is noticed. BATTLE_NORMAL would prove nothing here, because it is what Reset
    // restores.
    BattleData::currentBattle = BattleData::BATTLE_BOSS;
    BattleData::battleStarted = true;
    BattleData::totalDamageDealt = 40;
    BattleData::totalDamageTaken = 12;
    BattleData::diceUsed = 9;
    BattleData::Reset();
    // The battle kind goes back to the normal battle, not to an empty text.
    EXPECT_EQ(BattleData::currentBattle, "NormalBattle");
    EXPECT_FALSE(BattleData::battleStarted);
    EXPECT_EQ(BattleData::totalDamageDealt, 0);
    EXPECT_EQ(BattleData::totalDamageTaken, 0);
    EXPECT_EQ(BattleData::diceUsed, 0);
}

TEST(AchievementHelper, LogsAndRecordsEveryReportRepeatsIncluded) {
    // The list is static, so reports made earlier in the same process would otherwise appear in
    // front of these.
    AchievementHelper::ClearReported();
    // Has to exist before the first Trigger for its log line to be counted.
    engine::LogCapture cap;
    AchievementHelper::Trigger(StoreAchievements::ACH_FIRST_BLOOD);
    AchievementHelper::Trigger(StoreAchievements::ACH_COIN_RUSH);
    AchievementHelper::Trigger(StoreAchievements::ACH_FIRST_BLOOD);
    // Order and repeats both count: a set, or a list that skips known ids, would give two entries
    // instead of three.
    EXPECT_EQ(AchievementHelper::Reported(),
              (std::vector<std::string>{"ACH_FIRST_BLOOD", "ACH_COIN_RUSH", "ACH_FIRST_BLOOD"}));
    EXPECT_EQ(cap.Count(engine::LogLevel::Info, "Achievement reported: ACH_FIRST_BLOOD"), 2);
    EXPECT_EQ(cap.Count(engine::LogLevel::Info, "Achievement reported: ACH_COIN_RUSH"), 1);
    // The sum is 0 only if neither level was logged, as counts cannot be negative.
    EXPECT_EQ(cap.CountAt(engine::LogLevel::Warning) + cap.CountAt(engine::LogLevel::Error), 0);
    // Leaves nothing behind for later tests and checks the clearing on a list known to hold three
    // entries.
    AchievementHelper::ClearReported();
    EXPECT_TRUE(AchievementHelper::Reported().empty());
}

}  // namespace
