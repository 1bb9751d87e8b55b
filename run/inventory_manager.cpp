/*
 * Turns saved lists of card ids into card views: a list is read through InventorySlot, resolved to
 * records by GetCards, and each record becomes a UICard under a squad slot or the spare area. The
 * save store is the source of truth, so a refresh discards the old views and builds new ones
 * instead of comparing them. Init fixes the order: decks are seeded first, then views are built
 * and slots named, and locks are set last. UpgradeCard goes the other way, writing the store first
 * and then redrawing the one view it was given.
 */
#include "run/inventory_manager.h"

#include <algorithm>

#include "core/achievement_helper.h"
#include "core/card_id_rule.h"
#include "core/game_instance.h"
#include "core/localization_helper.h"
#include "core/run_state.h"
#include "core/save_keys.h"
#include "core/store_achievements.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/transform.h"
#include "engine/transform_tweens.h"
#include "engine/world.h"
#include "run/ui_card.h"

namespace {

constexpr const char* kLockTag = "Lock";

// An index outside the list gives nullptr, so a scene with fewer rows wired up than members simply
// skips the missing widgets.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].Get()
                                                       : nullptr;
}

// Old card views go; the lock icon stays.
void ClearCards(engine::GameObject& holder) {
    // A destroyed view can remain a child for a while, which is why InventorySlot passes over
    // children pending destruction when it looks for its card.
    for (engine::Transform* child : holder.transform().children())
        if (!child->gameObject().CompareTag(kLockTag)) engine::Destroy(&child->gameObject());
}

}  // namespace

void InventoryManager::Start() {
    if (inventoryObj) inventoryObj->SetActive(false);
}

void InventoryManager::Init(bool showCanvas) {
    // Must precede the setup calls: they read the decks from the store, and an unseeded deck would
    // show no cards.
    SaveInitialCards();
    if (GameInstance::Instance) {
        // The three rows take entries 0 to 2; a null entry leaves its row as it was.
        const std::vector<SquadProfilePtr> members = RunState::CurrentSquadMembers();
        SetupSquad1(members[0]);
        SetupSquad2(members[1]);
        SetupSquad3(members[2]);
    }
    SetupInventory();
    const bool onMap = engine::SceneManager::Instance().ActiveSceneName() == "Map";
    // Outside the Map scene the inventory can be looked at but not changed, and pointer events
    // pass through it.
    if (inventoryInteractable) {
        inventoryInteractable->interactable = onMap;
        inventoryInteractable->blocksRaycasts = onMap;
    }
    // Runs after the squads are set up because a slot looks up its saved lock by slotName, which
    // SetupSquad assigns.
    InitializeSquadSlots();
    if (inventoryObj) inventoryObj->SetActive(showCanvas);
}

void InventoryManager::SaveInitialCards() {
    if (!GameInstance::Instance) return;
    RunState::Transaction tx;
    for (const auto& record : GameInstance::Instance->SquadDataList) {
        if (!record) continue;
        // Only an empty deck gets the record's starting cards, so calling Init again keeps the
        // player's changes. This covers each record in the list, not just the current squad.
        if (RunState::Deck(record->squadId).empty())
            RunState::SaveCardList(SquadDeckKey(record->squadId), record->cardIds);
    }
}

void InventoryManager::SetupSquad1(const SquadProfilePtr& player) {
    SetupSquad(player, 0, squad1_cardObj);
}
void InventoryManager::SetupSquad2(const SquadProfilePtr& player) {
    SetupSquad(player, 1, squad2_cardObj);
}
void InventoryManager::SetupSquad3(const SquadProfilePtr& player) {
    SetupSquad(player, 2, squad3_cardObj);
}

void InventoryManager::SetupSquad(const SquadProfilePtr& player, int member,
                                  const std::vector<engine::Ref<engine::GameObject>>& slots) {
    if (!player) return;
    if (auto* image = At(squadImages, member)) image->SetSprite(player->squadSprite);
    if (auto* name = At(characterNames, member))
        name->SetText(LocalizationHelper::GetLocalizedText(player->squadId + "_name"));
    for (const auto& slotObj : slots) {
        if (!slotObj) continue;
        // The slot's name doubles as the key of the list that later drops and lock changes write
        // to.
        if (auto* slot = slotObj->GetComponent<InventorySlot>()) slot->slotName = player->squadId;
        ClearCards(*slotObj);
    }
    const auto cards = GetCards(GetCardIds(player->squadId));
    // Decks longer than the member's slots are not supported: the rest shows nowhere.
    for (size_t i = 0; i < cards.size() && i < slots.size(); ++i) {
        if (!slots[i] || !uiCardObj) continue;
        auto* card = engine::Instantiate<UICard>(uiCardObj, &slots[i]->transform());
        if (!card) continue;
        // Set before Init, here and in the other places that call it, so the flag is already in
        // place when the card is drawn.
        card->upgraded = cards[i].second;
        card->Init(cards[i].first);
        card->slot = player->squadId;
        card->isDraggable = true;
        if (member >= 0 && member < static_cast<int>(memberHoverPivots.size()))
            card->hoverPivot = memberHoverPivots[static_cast<size_t>(member)];
        card->ResetToZero();
    }
    const int health = RunState::SquadHealth(*player);
    if (auto* text = At(healthTexts, member))
        text->SetText(std::to_string(health) + "/" + std::to_string(player->health));
    // The cast keeps the division from truncating: 15 of 20 gives 0.75, not 0. A maximum of 0
    // gives an empty bar instead of a division by zero.
    if (auto* bar = At(healthBars, member))
        bar->fillAmount = player->health > 0 ? static_cast<float>(health) / player->health : 0;
}

void InventoryManager::SetupInventory() {
    if (inventoryParent) {
        ClearCards(*inventoryParent);
        // Spare cards have no slots of their own; all become children of one parent, in list order
        // and without a limit.
        for (const auto& [record, upgraded] : GetCards(GetCardIds(InventorySlot::kSpareSlot))) {
            if (!uiCardObj) break;
            auto* card = engine::Instantiate<UICard>(uiCardObj, &inventoryParent->transform());
            if (!card) continue;
            card->slot = InventorySlot::kSpareSlot;
            card->isDraggable = true;
            card->upgraded = upgraded;
            card->Init(record);
        }
    }
    UpdateObjectState();
}

void InventoryManager::InitializeSquadSlots() {
    const int open = RunState::OpenSlots();
    // The count gives only the default, and a saved lock flag overrides it. With 2 open, slots 0
    // and 1 default to open and slot 2 to locked.
    for (const auto* slots : {&squad1_cardObj, &squad2_cardObj, &squad3_cardObj})
        for (size_t i = 0; i < slots->size(); ++i)
            if (auto* slot = (*slots)[i] ? (*slots)[i]->GetComponent<InventorySlot>() : nullptr)
                slot->SetSlotStatus(static_cast<int>(i) < open);
}

void InventoryManager::UpdateObjectState() {
    SetObjectState(smithObj, RunState::Item::SmithToken, smithCount);
    SetObjectState(keyObj, RunState::Item::UnlockKey, keyCount);
}

void InventoryManager::SetObjectState(const engine::Ref<engine::GameObject>& obj,
                                      RunState::Item item,
                                      const engine::Ref<engine::Text>& countTxt) {
    // Under this modifier the smith token stays hidden even if some are held, so it cannot be
    // dragged onto a card.
    if (item == RunState::Item::SmithToken &&
        RunState::Has(RunState::Modifier::CannotUnlockSmith)) {
        if (countTxt) countTxt->gameObject().SetActive(false);
        if (obj) obj->SetActive(false);
        return;
    }
    const int n = RunState::ItemCount(item);
    if (obj) obj->SetActive(n > 0);
    if (countTxt) {
        // The number appears from two upward: 0 hides icon and number, 1 shows the icon alone, 3
        // shows the icon with "3".
        countTxt->gameObject().SetActive(n > 1);
        countTxt->SetText(std::to_string(n));
    }
}

std::vector<std::pair<CardDataPtr, bool>> InventoryManager::GetCards(
    const engine::StringList& cardIds) const {
    std::vector<std::pair<CardDataPtr, bool>> out;
    if (!GameInstance::Instance) return out;
    // With this modifier a card can show upgraded while its saved entry is still the bare id, a
    // case InventorySlot::EntryOf allows for.
    const bool allUpgraded = RunState::Has(RunState::Modifier::AllCardsUpgraded);
    for (const ResolvedCard& r :
         ResolveCardEntries(cardIds, GameInstance::Instance->CardDataList, allUpgraded))
        out.emplace_back(r.card, r.upgraded);
    return out;
}

engine::StringList InventoryManager::GetCardIds(const std::string& playerId) {
    return InventorySlot::GetCardIds(playerId);
}

// Changes the saved spare list only; views already on screen stay until the next rebuild.
void InventoryManager::RemoveCards(const std::string& cardId) {
    InventorySlot::RemoveCard(InventorySlot::kSpareSlot, cardId);
}

void InventoryManager::AddCards(const std::string& cardId) {
    InventorySlot::AddCard(InventorySlot::kSpareSlot, cardId);
}

bool InventoryManager::UpgradeCard(UICard* uiCard) {
    if (!uiCard || !uiCard->cardData) return false;
    const std::string id = uiCard->cardData->cardId;
    engine::StringList list = GetCardIds(uiCard->slot);
    // Matches the bare id exactly, so for a list of "a" and "b_upgraded" a card with id "b" is not
    // found and the upgrade is refused. Of equal entries only the first changes.
    const auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) {
        engine::Log::Warning("UICard '" + id + "' not found in save '" + uiCard->slot +
                             "'. Upgrade skipped.");
        return false;
    }
    *it = id + std::string(kUpgradedSuffix);
    {
        // The new list and the cleared achievement flag are saved together. When a dragged token
        // triggers this, ItemDraggable holds its own transaction around the call, and it spends
        // the token only if true is returned.
        RunState::Transaction tx;
        RunState::SaveCardList(uiCard->slot, list);
        RunState::SetAchievementPending(StoreAchievements::ACH_TACTICAL_TAKEDOWN, false);
    }
    uiCard->upgraded = true;
    // The smith's preview ends here: the card now is what it showed.
    uiCard->isUpgradedView = false;
    uiCard->changedGraphics.clear();
    uiCard->Init(uiCard->cardData);
    auto& t = uiCard->transform();
    // Back to normal size first, so the punch does not start from a scale left by a hover or
    // preview.
    t.SetLocalScale({1, 1, 1});
    engine::TransformTweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.5f, 10, 1);
    engine::Log::Info("UICard '" + id + "' upgraded and UI updated.");
    AchievementHelper::Trigger(StoreAchievements::ACH_SMITHS_BLESSING);
    return true;
}
