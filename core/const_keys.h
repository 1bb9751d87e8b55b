#pragma once

// Save store keys. Use these in place of the literals at every point of use.
// Text constants only; each works as a std::string_view key and concatenates
// with a std::string (a squad member's keys are composed, see save_keys.h).
struct ConstKeys {
    // Run progress and battle hand-over.
    static constexpr const char* RUN_STARTED = "RunStarted";
    static constexpr const char* CURRENT_RUN = "CurrentRun";
    static constexpr const char* MAP_SAVE_DATA = "MapSaveData";
    static constexpr const char* CURRENT_BATTLE_STATUS = "CurrentBattleStatus";
    static constexpr const char* CURRENT_BATTLE_ENEMIES = "CurrentBattleEnemies";
    // An event's elite battle entered and not yet won: the map resumes it.
    static constexpr const char* EVENT_ELITE_BATTLE = "EventEliteBattle";
    // What a won battle still owes: from the victory until each part is taken or skipped.
    static constexpr const char* PENDING_REWARDS = "PendingRewards";
    // A campfire, shop or event reached and not finished: Continue reopens it.
    static constexpr const char* UNFINISHED_VISIT = "UnfinishedVisit";
    static constexpr const char* USED_ENEMIES = "UsedEnemyProfiles";
    static constexpr const char* BATTLE_NORMAL_FINISHED = "BattleNormalFinished";
    static constexpr const char* BATTLE_ELITE_FINISHED = "BattleEliteFinished";
    static constexpr const char* BATTLE_BOSS_FINISHED = "BattleBossFinished";

    // Run statistics.
    static constexpr const char* BATTLE_DATA_DAMAGE_DEALT = "BattleDataDamageDealt";
    static constexpr const char* BATTLE_DATA_DAMAGE_RECEIVED = "BattleDataDamageReceived";
    static constexpr const char* BATTLE_DATA_DICE_USED = "BattleDataDiceUsed";
    static constexpr const char* BATTLE_DATA_ENEMIES_KILLED = "BattleDataEnemiesKilled";
    static constexpr const char* BATTLE_DATA_COINS_COLLECTED = "BattleDataCoinsCollected";
    static constexpr const char* BATTLE_DATA_ENHANCERS_COLLECTED = "BattleDataEnhancersCollected";
    static constexpr const char* BATTLE_DATA_TIME = "BattleDataTime";
    static constexpr const char* RUN_ONE_COUNT = "RunOneCount";
    static constexpr const char* RUN_TWO_COUNT = "RunTwoCount";
    static constexpr const char* RUN_THREE_COUNT = "RunThreeCount";
    static constexpr const char* RUN_FOUR_COUNT = "RunFourCount";
    static constexpr const char* RUN_FIVE_COUNT = "RunFiveCount";
    static constexpr const char* RUN_SIX_COUNT = "RunSixCount";

    // Economy, items and decks.
    static constexpr const char* COINS = "Coins";
    static constexpr const char* TOTAL_COINS = "TotalCoins";
    static constexpr const char* SMITH_KEY = "SmithKey";
    static constexpr const char* UNLOCK_KEY = "UnlockKey";
    static constexpr const char* INVENTORY = "Inventory";
    // The suffix of a member's health key (squadId + "Health"); New Game also
    // deletes it as a key of its own.
    static constexpr const char* SQUAD_HEALTH = "Health";

    // Run modifiers, written at squad selection.
    static constexpr const char* DEFAULT_UNLOCKED_SLOT = "DefaultUnlockedSlot";
    static constexpr const char* CANNOT_UNLOCK_SMITH = "CannotUnlockSmith";
    static constexpr const char* ALLCARDSUPGRADED = "AllCardsUpgraded";
    static constexpr const char* STARTWITHPOISON = "StartWithPoison";
    static constexpr const char* REDUCECOINPERCENTAGE = "ReduceCoinPercentage";
    static constexpr const char* INCREASE_ENEMY_HEALTH = "IncreaseEnemyHealth";
    static constexpr const char* LAST_SLOT_LOCKED = "LastSlotLocked";

    // Kept across runs: selection, unlocks, collections, settings.
    static constexpr const char* CURRENT_SQUAD = "CurrentSquad";
    static constexpr const char* CURRENT_SQUAD_LEVEL = "CurrentSquadLevel";
    static constexpr const char* DIFFICULTY_KEY = "CharacterDifficulties";
    static constexpr const char* HAS_TUTORIAL_SHOWN = "HasTutorialShown";
    static constexpr const char* COLLECTION_CARDS = "CollectionCards";
    static constexpr const char* COLLECTION_ENHANCERS = "CollectionEnhancers";
    static constexpr const char* FULLSCREEN = "FullScreen";
    static constexpr const char* MUSIC_VOLUME = "MusicVolume";
    static constexpr const char* SOUND_VOLUME = "SoundVolume";

    // Deleted at New Game, never written or read.
    static constexpr const char* CURRENT_BATTLE = "CurrentBattle";
    static constexpr const char* HEALTH_KEY = "HealthKey";
    static constexpr const char* BATTLE_DATA_LEVEL = "BattleDataLevel";
    static constexpr const char* BATTLE_DATA_CARDS_COLLECTED = "BattleDataCardsCollected";

    // Named but used nowhere.
    static constexpr const char* TIME_KEY = "TimeKey";
    static constexpr const char* COLLECTION_SQUADS = "CollectionSquads";
    static constexpr const char* RESOLUTION = "Resolution";
    static constexpr const char* Language = "Language";
};
