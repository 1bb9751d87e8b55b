/*
 * Ending a session resets the engine while the store and devices are still set, and unsets them
 * last. Both are handed over by address, so the caller's objects must outlive the session.
 */
#include "app/headless_session.h"

#include "core/achievement_helper.h"
#include "core/battle_data.h"
#include "core/game_instance.h"
#include "engine/engine_state.h"
#include "engine/haptics.h"

void BeginHeadlessSession(engine::SaveStore& store, engine::AudioDevice& audio,
                          engine::HapticsDevice& haptics) {
    engine::ResetEngineState();
    BattleData::Reset();
    // Left in place, reports from an earlier session in the same process would carry over.
    AchievementHelper::ClearReported();
    engine::SaveStore::SetDefault(&store);
    engine::AudioDevice::SetCurrent(&audio);
    engine::Haptics::SetDevice(&haptics);
}

void EndHeadlessSession() {
    engine::ResetEngineState();
    // A content holder that never awoke (a test's inert one) never cleared it.
    GameInstance::Instance = nullptr;
    engine::AudioDevice::SetCurrent(nullptr);
    engine::Haptics::SetDevice(nullptr);
    engine::SaveStore::SetDefault(nullptr);
}
