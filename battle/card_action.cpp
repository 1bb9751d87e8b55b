#include "battle/card_action.h"

#include <string>

#include "battle/flow_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace {

// The entry's name, or its number when the value names no entry.
std::string EntryName(CardRef cardRef) {
    const int i = static_cast<int>(cardRef);
    if (i >= 0 && i < kCardRefCount) return std::string(EnumNames<CardRef>::Get()[i]);
    return std::to_string(i);
}

}  // namespace

void CardAction::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void CardAction::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CardAction::PerformAction(CardRef cardRef, int /*diceValueA*/, int /*diceValueB*/,
                               bool isUpgraded) {
    if (FlowManager::Instance) FlowManager::Instance->uniqueCardsPlayed.insert(cardRef);
    // No effect is registered yet, so every entry misses its table.
    engine::Log::Warning(std::string("No ") + (isUpgraded ? "upgraded" : "base") +
                         " action assigned for cardRef: " + EntryName(cardRef));
}
