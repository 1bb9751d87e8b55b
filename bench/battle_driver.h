#pragma once
#include "tools/headless_game/headless_game.h"

class Slot;

namespace bench_support {

// Plays the battle scene through the pointer only, as a player would: dice
// dragged onto the leader's cards, End Turn clicked.
class BattleDriver {
public:
    explicit BattleDriver(headless_game::HeadlessGame& game) : game_(game) {}

    // Runs until the player may act (End Turn shown); false if the battle
    // ended first or the turn never came.
    bool WaitForPlayerTurn();
    // Drags every die some card slot takes onto it; returns how many.
    int PlaceDice();
    // Clicks the End Turn button; false when it is not shown.
    bool ClickEndTurn();
    bool BattleOver() const;
    bool Won() const;

private:
    Slot* SlotFor(int face) const;
    headless_game::HeadlessGame& game_;
};

}  // namespace bench_support
