#pragma once
#include <string>
#include <vector>

#include "battle/character.h"
#include "core/card_id_rule.h"
#include "core/squad_profile.h"

// A squad member.
class Player : public Character {
public:
    int defaultCardPos = 0;            // spawn index, also the index of its card row
    std::vector<std::string> cardIds;  // this battle's deck, by the card-id rule
    SquadProfilePtr squadProfile;

    // Takes a squad profile, else throws std::invalid_argument. Health and deck
    // come from the save when there is one.
    void Init(const CharacterData& data) override;
    // The deck as cards, in order, with their upgraded flag.
    std::vector<ResolvedCard> GetCards() const;
    void AddCards(const std::string& cardId);
    void RemoveCards(const std::string& cardId);
};
