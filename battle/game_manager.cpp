#include "battle/game_manager.h"

#include <string>

#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "engine/haptics.h"
#include "engine/log.h"
#include "engine/save_store.h"

void GameManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void GameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameManager::Gameover() {
    // Any later fall in the same battle is the same defeat.
    if (gameover_) return;
    gameover_ = true;
    engine::Log::Info("Game over");
    engine::Haptics::Play(engine::HapticPreset::Failure);

    BattleData::battleStarted = false;
    engine::SaveStore& store = engine::SaveStore::Default();
    store.Save(ConstKeys::RUN_STARTED, false);

    if (SoundManager::Instance) SoundManager::Instance->PlayOneShot("Gameover");
    SaveBattleMetrics();
}

void GameManager::SaveBattleMetrics() {
    engine::SaveStore& store = engine::SaveStore::Default();
    store.Save(ConstKeys::BATTLE_DATA_DAMAGE_DEALT, BattleData::totalDamageDealt);
    store.Save(ConstKeys::BATTLE_DATA_DAMAGE_RECEIVED, BattleData::totalDamageTaken);
    store.Save(ConstKeys::BATTLE_DATA_DICE_USED, BattleData::diceUsed);

    const char* finishedKey = nullptr;
    if (BattleData::currentBattle == BattleData::BATTLE_NORMAL)
        finishedKey = ConstKeys::BATTLE_NORMAL_FINISHED;
    else if (BattleData::currentBattle == BattleData::BATTLE_ELITE)
        finishedKey = ConstKeys::BATTLE_ELITE_FINISHED;
    else if (BattleData::currentBattle == BattleData::BATTLE_BOSS)
        finishedKey = ConstKeys::BATTLE_BOSS_FINISHED;
    if (finishedKey) store.Save(finishedKey, store.LoadInt(finishedKey, 0) + 1);
}

void GameManager::GameWon() {
    if (gameWon_) return;
    gameWon_ = true;
    engine::Log::Info("Battle won");
}
