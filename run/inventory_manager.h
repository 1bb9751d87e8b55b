#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/card_data.h"
#include "core/run_state.h"
#include "core/squad_profile.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "run/inventory_slot.h"

class UICard;

// The squad's inventory: each member's card slots holding the deck, and the
// spare cards. Init rebuilds the card views from the save store; the screen
// around them (its drags, items and moves) is built on this.
class InventoryManager : public engine::SceneSingleton<InventoryManager> {
public:
    // Set in the scene.
    engine::Ref<engine::GameObject> inventoryObj;
    engine::Ref<engine::CanvasGroup> inventoryInteractable;
    engine::Template uiCardObj;  // carries a UICard
    // By member row: where its cards grow from under the pointer (the top row
    // downward, the bottom row upward, so none grows past the window).
    std::vector<engine::Vec2> memberHoverPivots;
    engine::Ref<engine::GameObject> inventoryParent;
    std::vector<engine::Ref<engine::UiImage>> squadImages;        // members 1 to 3
    std::vector<engine::Ref<engine::Text>> characterNames;        // members 1 to 3
    std::vector<engine::Ref<engine::Text>> healthTexts;           // members 1 to 3
    std::vector<engine::Ref<engine::UiImage>> healthBars;         // members 1 to 3
    std::vector<engine::Ref<engine::GameObject>> squad1_cardObj;  // slots in order
    std::vector<engine::Ref<engine::GameObject>> squad2_cardObj;
    std::vector<engine::Ref<engine::GameObject>> squad3_cardObj;
    engine::Ref<engine::GameObject> smithObj, keyObj;
    engine::Ref<engine::Text> smithCount, keyCount;

    // Rebuilds the slots and card views from the store; shows the screen or hides it.
    void Init(bool showCanvas);

    // The steps of Init.
    void SaveInitialCards();
    void SetupSquad1(const SquadProfilePtr& player);
    void SetupSquad2(const SquadProfilePtr& player);
    void SetupSquad3(const SquadProfilePtr& player);
    void SetupInventory();
    void InitializeSquadSlots();
    void UpdateObjectState();
    // Turns the card's entry in its list into the upgraded one and redraws the
    // card; false (nothing changed) when its bare id is not in that list.
    bool UpgradeCard(UICard* uiCard);

    // The records of a saved list's entries, each with whether it shows upgraded.
    std::vector<std::pair<CardDataPtr, bool>> GetCards(const engine::StringList& cardIds) const;
    static engine::StringList GetCardIds(const std::string& playerId);
    static void RemoveCards(const std::string& cardId);
    static void AddCards(const std::string& cardId);

protected:
    void Start() override;

private:
    void SetupSquad(const SquadProfilePtr& player, int member,
                    const std::vector<engine::Ref<engine::GameObject>>& slots);
    void SetObjectState(const engine::Ref<engine::GameObject>& obj, RunState::Item item,
                        const engine::Ref<engine::Text>& countTxt);
};
