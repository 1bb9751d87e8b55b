#pragma once
#include "engine/component.h"

// The battle scene's outcome keeper. For now it handles the defeat's
// bookkeeping and marks the victory; the victory's rewards and the game-over
// panel come with the outcome screens.
class GameManager : public engine::Component {
public:
    static inline GameManager* Instance = nullptr;

    // Set by a defeat; the turn flow starts no turn once it is set.
    bool gameover() const { return gameover_; }

    // Defeat: a squad member has fallen. Only the first call counts.
    void Gameover();

    // Set by a victory; the turn flow starts no turn once it is set.
    bool gameWon() const { return gameWon_; }
    // Victory: no enemy is left. Only the first call counts; the rewards and
    // the run's bookkeeping join it with the outcome screens.
    void GameWon();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The run's totals and the finished-battle counter, after a victory or a defeat.
    void SaveBattleMetrics();

    bool gameover_ = false;
    bool gameWon_ = false;
};
