#pragma once
#include "synth.h"

namespace sound_gen {

// One-shot effects; `variant` gives the numbered ones their own colour.
Buffer RollDice();
Buffer DragDice();
Buffer PlaceDice();
Buffer Enchant();
Buffer Attack();
Buffer Swap();
Buffer Dead();
Buffer Hit(int variant);
Buffer Hurt(int variant);
Buffer Win();
Buffer Gameover();
Buffer InventoryOpen();
Buffer Walk();
Buffer Whoosh();
Buffer ButtonHover();
Buffer ButtonClick();

}  // namespace sound_gen
