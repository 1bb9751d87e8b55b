#pragma once
#include <array>
#include <vector>

#include "battle/horizontal_layout_manager.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/singleton.h"

class Card;
class Player;

// The squad's three card rows on the board, one per member: the leader's row
// stands in the centre where dice are dropped, the others wait at home.
class CardManager : public engine::SceneSingleton<CardManager> {
public:
    // Scene values.
    engine::Template cardObj;  // carries a Card
    // Row i belongs to the member whose defaultCardPos is i.
    std::array<engine::Ref<HorizontalLayoutManager>, 3> cardLayouts;
    float timeToMove = 0.5f;  // seconds of every row move

    // Each row's home: its local position at Init.
    std::array<engine::Vec3, 3> originalPositions{};
    // In the rows' parent space.
    engine::Vec3 centerPosition{0, 0, 0};
    // Every card of the battle: row 0's, then row 1's, then row 2's, each in deck order.
    std::vector<engine::Ref<Card>> cardsInPlay;
    // Row 0's cards, the member who leads at set-up.
    std::vector<engine::Ref<Card>> currentCards;

    // Builds rows 0, 1 and 2 from the three members' decks and centres row 0.
    // Clears "ACH_CLEAN_SWEEP" when row 0 holds a card that is not Common, and
    // "ACH_MASTER_STRATEGIST" for every member whose deck yields more than one card.
    void Init(Player* squadA, Player* squadB, Player* squadC);
    // Row leaderIndex to the centre, every other row home.
    void MoveCardsToCenter(int leaderIndex);
    // Row leaderIndex to the centre, row swapIndex home; the third stays.
    void Swap(int leaderIndex, int swapIndex);
    // Every row home, and the cards restored at once, without waiting for the moves.
    void ResetCardsToOriginalPositions();
    // RestoreEnergy, then ResetSlots, for every card in play.
    void ResetAllCards();

private:
    void BuildRow(int index, Player* member);
    // One linear move of a row over timeToMove. Moves of one row may overlap:
    // each sets the position every frame, and the last started ends last.
    void MoveRow(int index, engine::Vec3 destination);
    engine::Routine MoveRowRoutine(engine::Ref<engine::GameObject> row, engine::Vec3 destination,
                                   float duration);
    HorizontalLayoutManager* Row(int index) const;
};
