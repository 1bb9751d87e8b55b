/*
 * Carries a battle from scene set-up to one of three endings and writes the result into RunState.
 * OnRegistered loads the run's totals into the shared BattleData statics, and SaveBattleMetrics
 * writes them back on a victory or a defeat. Gameover, GameWon and AbortBattle each check ended()
 * and then set their own flag, so whichever comes first shuts out the others. A victory either
 * records rewards and schedules the return to the map or, after the last map's boss, fills the
 * run-end screen.
 */
#include "battle/game_manager.h"

#include <algorithm>
#include <string>

#include "battle/card_manager.h"
#include "battle/dice_manager.h"
#include "battle/flow_manager.h"
#include "battle/gameover_screen.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "core/achievement_helper.h"
#include "core/battle_data.h"
#include "core/battle_levels.h"
#include "core/economy_rules.h"
#include "core/escape_closer.h"
#include "core/game_instance.h"
#include "core/level_manager.h"
#include "core/localization_helper.h"
#include "core/run_state.h"
#include "core/run_state_rewards.h"
#include "core/sound_manager.h"
#include "core/store_achievements.h"
#include "core/time_manager.h"
#include "engine/haptics.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "run/run_finished_canvas.h"

namespace {

// No run state holds an ascension level; both statistics screens show this.
constexpr int kAscensionLevel = 0;
constexpr float kReturnToMapDelay = 1.0f;

// The pending flag is raised beforehand and read here at the ending, so an achievement whose flag
// has been lowered by then is passed over silently.
void ReportIfPending(const char* achievement) {
    if (RunState::AchievementPending(achievement)) AchievementHelper::Trigger(achievement);
}

// Shared by the defeat, the abort and the victory that returns to the map. Either manager may be
// absent, and the other is still reset.
void ResetBoard() {
    if (DiceManager::Instance) DiceManager::Instance->RemoveAllDice(false);
    if (CardManager::Instance) CardManager::Instance->ResetCardsToOriginalPositions();
}

void PlaySound(const char* name) {
    if (SoundManager::Instance) SoundManager::Instance->PlayOneShot(name);
}

}  // namespace

// Puts the scene into its starting state. It has to run before any damage is counted, because it
// overwrites the BattleData totals.
void GameManager::OnRegistered() {
    if (victoryScreen) victoryScreen->SetActive(false);
    if (gameoverScreen) gameoverScreen->SetActive(false);

    // Replaces whatever the statics still hold from a battle left halfway. Leaving through Escape
    // saves no totals, so a restarted battle counts on from the last saved figures and not from
    // the abandoned ones.
    const RunState::BattleTotals totals = RunState::LoadBattleTotals();
    BattleData::totalDamageDealt = totals.damageDealt;
    BattleData::totalDamageTaken = totals.damageTaken;
    BattleData::diceUsed = totals.diceUsed;
    runCount = RunState::CurrentRun();

    // With runCount 1 only backgrounds[1] is switched on. An index beyond the list leaves them all
    // off.
    for (size_t i = 0; i < backgrounds.size(); ++i)
        if (backgrounds[i]) backgrounds[i]->SetActive(static_cast<int>(i) == runCount);

    if (tutorialCanvas) tutorialCanvas->SetActive(!RunState::TutorialShown());

    // Under way: a map loaded before the battle ends restarts it.
    RunState::SetBattleWon(false);
    // A battle entered again starts with nothing won.
    BattleData::coinsWon = 0;
}

void GameManager::Update() {
    // Once the battle has ended, its own ending decides where the player goes.
    if (ended()) return;
    // An open overlay (help, inventory, info panel, menu) takes the press first.
    if (engine::Input::GetKeyDown(engine::Key::Escape) && !EscapeCloser::AnyOpen())
        engine::SceneManager::Instance().LoadScene("Map");
}

// GameWon triggers this achievement if the flag is still set at the victory, so the flag must be
// raised before the battle can end.
void GameManager::Init(Player& /*player*/) {
    RunState::SetAchievementPending(StoreAchievements::ACH_ON_A_ROLL, true);
}

void GameManager::Gameover() {
    // A battle ends once: a later fall, or one after the victory, changes nothing.
    if (ended()) return;
    // Set before the rest of the work, so that a second call arriving from anything below is
    // already refused by ended().
    gameover_ = true;
    engine::Log::Info("Game over");
    engine::Haptics::Play(engine::HapticPreset::Failure);

    BattleData::battleStarted = false;
    RunState::SetRunStarted(false);

    ResetBoard();
    // The clock is stopped before PlaytimeText is read for the panel below.
    if (TimeManager::Instance) TimeManager::Instance->FinishRun();
    PlaySound("Gameover");
    SaveBattleMetrics();

    if (gameoverScreen) {
        if (auto* screen = gameoverScreen->GetComponent<GameoverScreen>())
            screen->Init(RunState::PlaytimeText(), kAscensionLevel, RunState::EnemiesKilled(),
                         BattleData::totalDamageDealt, BattleData::totalDamageTaken, TotalCards(),
                         BattleData::diceUsed, RunState::CoinsCollected());
        else
            engine::Log::Warning("The game-over panel has no GameoverScreen.");
        // Shown even when the component is absent: the player then sees the panel without freshly
        // filled values.
        gameoverScreen->SetActive(true);
    }
}

void GameManager::GameWon() {
    if (ended()) return;
    gameWon_ = true;
    engine::Log::Info("Battle won");
    // The victory's keys (status, enemies, run, map, statistics) commit together.
    RunState::Transaction tx;
    engine::Haptics::Play(engine::HapticPreset::Success);

    SaveBattleMetrics();

    RunState::SetBattleWon(true);
    RunState::ClearBattleEnemies();  // the next battle chooses anew
    // The winnings move into the run once, and the zero afterwards keeps the same coins from being
    // paid again.
    RunState::GainCoins(BattleData::coinsWon);
    BattleData::coinsWon = 0;

    const bool bossWon = BattleData::currentBattle == BattleData::BATTLE_BOSS;
    // runCount is raised further down, hence the + 1 here. If a run has three maps, the boss on
    // index 2 gives 2 + 1 >= 3 and wins the run, while the one on index 1 does not.
    const bool runWon = bossWon && runCount + 1 >= kMapsPerRun;
    // The clock counts the map between battles too; only the run's end stops it.
    if (TimeManager::Instance) {
        if (runWon)
            TimeManager::Instance->FinishRun();
        else
            TimeManager::Instance->SaveRunPlaytime();
    }

    ReportIfPending(StoreAchievements::ACH_ON_A_ROLL);
    AchievementHelper::Trigger(StoreAchievements::ACH_FIRST_BLOOD);
    // The fifth is the first count that passes; 4 does not.
    if (RunState::AchievementCount(StoreAchievements::ACH_ELITE_SLAYER) > 4)
        AchievementHelper::Trigger(StoreAchievements::ACH_ELITE_SLAYER);

    // A boss victory moves the run to its next map. If maps remain, control falls through to the
    // ordinary rewards and return below.
    if (bossWon) {
        ++runCount;
        RunState::SetCurrentRun(runCount);
        RunState::DeleteMapRecord();  // the next map is generated afresh
        if (runCount >= kMapsPerRun) {
            // Must come before InitRunFinishedScreen, which passes on the unlockMessage lines
            // gathered here.
            UnlockNextDifficulty();
            for (const char* id :
                 {StoreAchievements::ACH_SMOOTH_OPERATOR, StoreAchievements::ACH_MASTER_STRATEGIST,
                  StoreAchievements::ACH_TACTICAL_TAKEDOWN, StoreAchievements::ACH_CLEAN_SWEEP})
                ReportIfPending(id);
            AchievementHelper::Trigger(StoreAchievements::ACH_BOSS_BREAKER);
            CompleteRunAchievements();
            RunState::SetRunStarted(false);
            // The board stays as it is behind the run-end screen, whose button
            // leads to the title.
            if (runFinishedCanvas) {
                InitRunFinishedScreen(*runFinishedCanvas);
                runFinishedCanvas->SetActive(true);
            }
            // Leaves before the rewards record and ReturnToMap, so no scene change is scheduled
            // under the run-end screen.
            return;
        }
    }

    // Reached by any victory that does not win the run, including a boss with maps still to come.
    SaveDiceCount();
    if (PlayerManager::Instance) PlayerManager::Instance->SavePlayerHealth();
    // The map opens the rewards from this record, whenever it next opens.
    RunState::SavePendingRewards(RunState::OwedRewards::ForVictory(
        BattleData::currentBattle, RunState::Has(RunState::Modifier::CannotUnlockSmith),
        kEconomy.bossRewardHealth));
    ResetBoard();
    PlaySound("Win");
    // battleStarted stays set, so the map opens the rewards.
    StartRoutine(ReturnToMap());
}

void GameManager::AbortBattle(const std::string& reason) {
    if (ended()) return;
    // Makes ended() true, so a later Gameover or GameWon does nothing and Update stops answering
    // Escape.
    aborted_ = true;
    engine::Log::Error("The battle cannot go on: " + reason);
    ResetBoard();
    // Not the map: it would restart this very battle.
    if (LevelManager::Instance) LevelManager::Instance->LoadScene("Title", "CrossFade", 0);
}

// Runs on after GameWon has returned. ended() is true throughout the wait, so Escape cannot load
// the map a second time.
engine::Routine GameManager::ReturnToMap() {
    co_await engine::Wait(kReturnToMapDelay);
    if (LevelManager::Instance) LevelManager::Instance->LoadScene("Map", "CrossFade", 0);
}

// BattleData began from the saved totals, so these are figures for the whole run and replace the
// old ones; they are not this battle's share.
void GameManager::SaveBattleMetrics() {
    RunState::Transaction tx;
    RunState::SaveBattleTotals(
        {BattleData::totalDamageDealt, BattleData::totalDamageTaken, BattleData::diceUsed});
    RunState::CountBattleFinished(BattleData::currentBattle);
}

// Unlike the totals above, the face counters cover a single battle and are added to the run's, so
// a second call would count them twice.
void GameManager::SaveDiceCount() {
    const FlowManager* flow = FlowManager::Instance;
    if (!flow) return;
    RunState::AddDiceFaceCounts({flow->OneCount, flow->TwoCount, flow->ThreeCount, flow->FourCount,
                                 flow->FiveCount, flow->SixCount});
}

// Rows are squads and columns are levels, both 0 to 2. With no saved grid it starts all locked.
// Winning with squad 0 at level 0 marks [0][0], then opens [0][1] and [1][0] with a message line
// for each. Winning there again finds both open and adds no text. Squad 2 at level 2 has no
// neighbour to open.
void GameManager::UnlockNextDifficulty() {
    engine::BoolTable3x3 grid = RunState::Difficulties().value_or(engine::BoolTable3x3{});
    const int squad = RunState::CurrentSquad();
    const int level = RunState::CurrentSquadLevel();
    if (squad < 0 || squad > 2 || level < 0 || level > 2) {
        engine::Log::Warning("No difficulty cell for squad " + std::to_string(squad) + " level " +
                             std::to_string(level));
        return;
    }
    const auto s = static_cast<size_t>(squad);
    const auto l = static_cast<size_t>(level);

    grid[s][l] = true;
    if (l + 1 <= 2 && !grid[s][l + 1]) {
        grid[s][l + 1] = true;
        unlockMessage += LocalizationHelper::GetLocalizedText("new_difficulty_unlocked") + "\n";
    }
    // Any level opens the next squad's first cell, so clearing level 0 is enough.
    if (s + 1 <= 2 && !grid[s + 1][0]) {
        grid[s + 1][0] = true;
        unlockMessage += LocalizationHelper::GetLocalizedText("new_character_unlocked") + "\n";
    }
    RunState::SaveDifficulties(grid);
}

void GameManager::CompleteRunAchievements() {
    const int squad = RunState::CurrentSquad();
    const int level = RunState::CurrentSquadLevel();
    if (level == 0) {
        // Ordered by squad index, which is checked before it is used as a subscript.
        static constexpr const char* kSquadAchievements[] = {
            StoreAchievements::ACH_SHADOWS_JOURNEY, StoreAchievements::ACH_SILENT_BUT_DEADLY,
            StoreAchievements::ACH_STORM_UNLEASHED};
        if (squad >= 0 && squad <= 2)
            AchievementHelper::Trigger(kSquadAchievements[static_cast<size_t>(squad)]);
    } else if (level == 2) {
        // The value is the squad's index plus one, not a tally of wins: squad 0 passes 1, and
        // squad 2 passes 3, the threshold tested next. Level 1 has no achievement in this method.
        RunState::SetAchievementCount(StoreAchievements::ACH_ROGUE_LEGEND, squad + 1);
        if (RunState::AchievementCount(StoreAchievements::ACH_ROGUE_LEGEND) >= 3)
            AchievementHelper::Trigger(StoreAchievements::ACH_ROGUE_LEGEND);
    }
}

std::string GameManager::EndGameStats(const std::string& timePlayed, int level, int enemiesKilled,
                                      int damageDealt, int damageReceived, int cardsCollected,
                                      int diceUsed, int coinsCollected) const {
    // The array's order is the order of the lines on the screen.
    const std::pair<const char*, LocalizedValue> lines[] = {
        {"lbl_play_time", timePlayed},
        {"lbl_ascension_level", level},
        {"lbl_enemies_killed", enemiesKilled},
        {"lbl_damage_dealt", damageDealt},
        {"lbl_damage_received", damageReceived},
        {"lbl_cards_collected", cardsCollected},
        {"lbl_dice_used", diceUsed},
        {"lbl_coins_collected", coinsCollected},
    };
    std::string text;
    for (const auto& [term, value] : lines) {
        if (!text.empty()) text += '\n';
        text += LocalizationHelper::GetLocalizedText(term, value);
    }
    // Finds the last visible character: for "ab \n" that is index 1, so everything from index 2 is
    // erased. Text of nothing but white space gives npos and is emptied.
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

// An empty saved deck counts as none, and the member's starting cards stand in for it. For
// example, 4 spare cards, one saved deck of 5 and one unsaved member with 3 starting cards give
// 12. Without a GameInstance only the spare cards are counted.
int GameManager::TotalCards() const {
    size_t total = RunState::SpareCards().size();
    if (GameInstance::Instance) {
        // Every squad, not only the one playing: the collection of the whole run.
        for (const auto& member : GameInstance::Instance->SquadDataList) {
            if (!member) continue;
            const size_t saved = RunState::Deck(member->squadId).size();
            total += saved > 0 ? saved : member->cardIds.size();
        }
    }
    return static_cast<int>(total);
}

// On a missing component this returns after a warning, and GameWon still activates the canvas.
void GameManager::InitRunFinishedScreen(engine::GameObject& canvas) {
    auto* screen = canvas.GetComponent<RunFinishedCanvas>();
    if (!screen) {
        engine::Log::Warning("The run-end screen has no RunFinishedCanvas.");
        return;
    }
    std::vector<std::string> icons;
    for (const auto& enhancer : RunState::OwnedEnhancers()) icons.push_back(enhancer->enhancerIcon);
    const std::string stats =
        EndGameStats(RunState::PlaytimeText(), kAscensionLevel, RunState::EnemiesKilled(),
                     BattleData::totalDamageDealt, BattleData::totalDamageTaken, TotalCards(),
                     BattleData::diceUsed, RunState::CoinsCollected());
    screen->Init(std::move(icons), stats, unlockMessage);
}

// Sets no ending flag and saves nothing itself; it only changes the scene.
void GameManager::LoadMainMenu() {
    if (LevelManager::Instance) LevelManager::Instance->LoadScene("Title", "CrossFade", 0);
}

// OnRegistered reads this flag, so later battles open without the tutorial panel.
void GameManager::CloseTutorialBtn() {
    RunState::SetTutorialShown();
}
