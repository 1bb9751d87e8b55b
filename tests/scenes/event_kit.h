#pragma once
// Helpers for tests of the events screen: bringing up one named event.
#include <string>

#include "core/game_instance.h"
#include "run/event_manager.h"

namespace event_kit {

// The shown event's record, or nullptr.
inline const GameEventSO* Shown() {
    EventManager* events = EventManager::Instance;
    if (!events || !GameInstance::Instance) return nullptr;
    const auto& list = GameInstance::Instance->EventDataList;
    const int i = events->currentEventIndex;
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get()
                                                       : nullptr;
}

// Opens the events screen until it draws the event titled `title`, as a player
// meets it on some Treasure node. False when it never came up.
inline bool ShowEvent(const std::string& title) {
    if (!EventManager::Instance) return false;
    for (int i = 0; i < 400; ++i) {
        EventManager::Instance->ShowEventScreen();
        if (const GameEventSO* e = Shown(); e && e->eventTitle == title) return true;
    }
    return false;
}

}  // namespace event_kit
