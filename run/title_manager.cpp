#include "run/title_manager.h"

#include <string>

#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/dialog_box.h"
#include "core/game_instance.h"
#include "core/level_manager.h"
#include "core/save_keys.h"
#include "core/sound_manager.h"
#include "core/time_manager.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/save_store.h"

void TitleManager::Start() {
    TakeCatalogueMembers();
    auto& store = engine::SaveStore::Default();
    if (continueButton) continueButton->SetActive(store.LoadBool(ConstKeys::RUN_STARTED, false));
    // The title is not play: keep the time played so far before anything else
    // can reload it (Continue reloads the saved time).
    if (TimeManager::Instance) TimeManager::Instance->PauseTimer();
    if (SoundManager::Instance) {
        for (const char* music : {"BossMusic", "EliteMusic", "NormalMusic"})
            SoundManager::Instance->Stop(music);
        SoundManager::Instance->Play("TitleMusic");
    }
}

void TitleManager::TakeCatalogueMembers() {
    if (!allSquadProfile.empty() || !GameInstance::Instance) return;
    allSquadProfile = GameInstance::Instance->SquadDataList;
}

bool TitleManager::Leaving() const {
    return LevelManager::Instance && LevelManager::Instance->IsLoading();
}

void TitleManager::ContinueButton() {
    if (Leaving()) return;
    // The title stopped the clock and saved it at its first frame, so the
    // reload of the saved time loses nothing.
    if (TimeManager::Instance) TimeManager::Instance->ResumeRun();
    if (LevelManager::Instance) LevelManager::Instance->LoadScene("Map", "CrossFade", 0);
}

void TitleManager::NewGameDialog() {
    if (Leaving()) return;
    if (!engine::SaveStore::Default().LoadBool(ConstKeys::RUN_STARTED, false)) {
        NewGameButton();
        return;
    }
    if (!DialogBox::Instance) {
        engine::Log::Warning("No dialog to confirm New Game; the run is kept");
        return;
    }
    DialogBox::Instance->ShowLocalized(
        "new_game", "new_game_info", "yes_txt", [this] { NewGameButton(); }, "no_txt",
        [] { engine::Log::Info("Cancelled"); });
}

void TitleManager::NewGameButton() {
    if (Leaving()) return;
    ResetRunState();
    if (LevelManager::Instance) LevelManager::Instance->LoadScene("Selection", "CrossFade", 0);
}

void TitleManager::ResetRunState() {
    TakeCatalogueMembers();
    BattleData::battleStarted = false;
    BattleData::totalDamageTaken = 0;
    BattleData::diceUsed = 0;
    BattleData::totalDamageDealt = 0;

    auto& store = engine::SaveStore::Default();
    // A kill in the middle leaves the old run or the new one, never half of each.
    engine::SaveStore::Transaction tx(store);
    for (const auto& member : allSquadProfile) {
        if (!member) continue;
        store.DeleteKey(SquadHealthKey(member->squadId));
        store.DeleteKey(SquadDeckKey(member->squadId));
        for (int slot = 0; slot < 3; ++slot)
            store.DeleteKey(SquadSlotLockKey(member->squadId, slot));
    }
    for (const char* key : kRunStateKeys) store.DeleteKey(key);
    store.Save(ConstKeys::RUN_STARTED, true);
    if (TimeManager::Instance)
        TimeManager::Instance->StartNewRun();
    else
        store.Save(TimeManager::TIME_KEY, 0.0);
}

void TitleManager::QuitButton() {
    engine::Application::Quit();
}
