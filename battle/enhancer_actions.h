#pragma once
#include "engine/component.h"
#include "engine/routine.h"
#include "engine/singleton.h"

// The battle's enhancer routines run on card plays. For now the card-play
// routine only counts the play; the enhancers that act on it join later.
class EnhancerActions : public engine::SceneSingleton<EnhancerActions> {
public:
    // Started, not awaited, by every card as it fires; `cardExhausted` says the
    // card has just spent its last play of the turn.
    engine::Routine UpdateCardCount(bool cardExhausted);
};
