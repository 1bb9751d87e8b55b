#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/singleton.h"

class Player;

// The battle scene's outcome keeper. At creation it prepares the scene from the
// saved run; during the battle it answers Escape; it ends the battle with a
// victory that returns to the map, the victory that wins the whole run (the
// run-end screen), or a defeat (the game-over panel), doing the run's
// bookkeeping in the save store each time.
class GameManager : public engine::SceneSingleton<GameManager> {
public:
    // Set in the scene. The victory panel is hidden at creation and never
    // shown; the game-over panel carries GameoverScreen, the run-end screen
    // RunFinishedCanvas.
    engine::Ref<engine::GameObject> victoryScreen;
    engine::Ref<engine::GameObject> gameoverScreen;
    engine::Ref<engine::GameObject> runFinishedCanvas;
    engine::Ref<engine::GameObject> tutorialCanvas;
    // One battle background per map of the run, by index.
    std::vector<engine::Ref<engine::GameObject>> backgrounds;

    // Index of the current map within the run (0 to 2), from "CurrentRun" at
    // creation; raised after a boss victory.
    int runCount = 0;
    // Lines collected by UnlockNextDifficulty for the run-end screen.
    std::string unlockMessage;

    // The squad set-up, with the first squad member: the battle starts with
    // "ACH_ON_A_ROLL" pending.
    void Init(Player& player);

    // Set by a defeat; the turn flow starts no turn once it is set.
    bool gameover() const { return gameover_; }
    // Set by a victory; the turn flow starts no turn once it is set.
    bool gameWon() const { return gameWon_; }

    // Defeat: a squad member has fallen. Only the first ending of a battle
    // counts; a later call, or one after a victory, does nothing.
    void Gameover();
    // Victory: no enemy is left at a turn start. Only the first ending counts.
    void GameWon();
    // The battle cannot be fought (nobody to fight, a turn that cannot start):
    // logs `reason` as an error and leaves for the title. Neither a victory nor
    // a defeat: nothing of either is saved. Only the first ending counts.
    void AbortBattle(const std::string& reason);
    // Set by AbortBattle; the turn flow starts no turn once it is set.
    bool aborted() const { return aborted_; }

    // The run's end: unlocks the next level of the squad and the first level of
    // the next squad in "CharacterDifficulties", adding a line to unlockMessage
    // for each cell that was still locked.
    void UnlockNextDifficulty();
    // The run's end: the squad's own achievement at level 0, the legend counter
    // at level 2.
    void CompleteRunAchievements();
    // The run-end screen's statistics: one localised line per value, joined by
    // line breaks, trailing white space cut.
    std::string EndGameStats(const std::string& timePlayed, int level, int enemiesKilled,
                             int damageDealt, int damageReceived, int cardsCollected, int diceUsed,
                             int coinsCollected) const;
    // Every deck entry over all squad members of the catalogue (the saved deck,
    // or the starting deck when none is saved), plus the spare cards.
    int TotalCards() const;

    // Bound to a button of the scene: back to the title.
    void LoadMainMenu();
    // Bound to the tutorial panel's close button (which hides the panel itself).
    void CloseTutorialBtn();
    // The tutorial panel is up: the battle waits under it.
    bool TutorialOpen() const { return tutorialCanvas && tutorialCanvas->activeInHierarchy(); }

protected:
    void OnRegistered() override;
    void Update() override;

private:
    // The run's totals and the finished-battle counter, after a victory or a defeat.
    void SaveBattleMetrics();
    // Adds this battle's face counts to the run's.
    void SaveDiceCount();
    void InitRunFinishedScreen(engine::GameObject& canvas);
    engine::Routine ReturnToMap();

    bool ended() const { return gameover_ || gameWon_ || aborted_; }

    bool gameover_ = false;
    bool gameWon_ = false;
    bool aborted_ = false;
};
