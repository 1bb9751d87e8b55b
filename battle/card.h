#pragma once
#include "engine/component.h"

// A card on the board. Holds nothing yet: the card rows fill a squad member's
// list of these.
class Card : public engine::Component {};
