#pragma once
#include "engine/component.h"

// The battle scene's outcome keeper. For now it handles the defeat's
// bookkeeping; the victory and the game-over panel come with the outcome screens.
class GameManager : public engine::Component {
public:
    static inline GameManager* Instance = nullptr;

    // Set by a defeat; the turn flow starts no turn once it is set.
    bool gameover() const { return gameover_; }

    // Defeat: a squad member has fallen. Only the first call counts.
    void Gameover();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The run's totals and the finished-battle counter, after a victory or a defeat.
    void SaveBattleMetrics();

    bool gameover_ = false;
};
