#pragma once
#include <memory>
#include <string>
#include <vector>

// One squad member (label "squad"). Read-only once loaded.
// Sorted by `squadId`; list elements 3g .. 3g+2 form squad group g.
struct SquadProfile {
    std::string name;  // the record's object name

    std::string squadId;  // also the save key of the member's deck, health and slot locks
    std::string squadSprite;
    std::string squadAnimator;
    int health = 0;                    // maximum health
    std::vector<std::string> cardIds;  // starting deck, by the card-id rule
    std::string hurtSound;
};

using SquadProfilePtr = std::shared_ptr<const SquadProfile>;
