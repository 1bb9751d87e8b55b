#include "run/title_manager.h"

#include <string>

#include "core/battle_data.h"
#include "core/dialog_box.h"
#include "core/game_instance.h"
#include "core/level_manager.h"
#include "core/run_state.h"
#include "core/sound_manager.h"
#include "core/time_manager.h"
#include "engine/application.h"
#include "engine/log.h"

void TitleManager::Start() {
    TakeCatalogueMembers();
    if (continueButton) continueButton->SetActive(RunState::RunStarted());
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
    if (!RunState::RunStarted()) {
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

    // The wipe and the new run's clock commit together.
    RunState::Transaction tx;
    RunState::NewGame(allSquadProfile);
    if (TimeManager::Instance)
        TimeManager::Instance->StartNewRun();
    else
        TimeManager::SaveZeroPlaytime();
}

void TitleManager::QuitButton() {
    engine::Application::Quit();
}
