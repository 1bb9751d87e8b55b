#pragma once
#include <string_view>

#include "core/squad_profile.h"
#include "engine/save_store.h"

// Every value the run state reads is held to its range here. A value out of
// range is repaired, the repair is saved (so the warning comes once), and one
// warning names the key, the value and the repair. Keys without a rule pass.
namespace RunStateChecks {

// `value` as read under `key`: counts and coins at least 0, the map of the run
// and the chosen squad and level within their tables, the open slots within a
// member's slots.
int CheckedInt(std::string_view key, int value);

// A member's saved health: kept "full" (-1), or within 1..its maximum. A
// member reaches 0 only by losing a battle, which ends the run.
int CheckedHealth(const SquadProfile& member, int saved);

// A card list as read: a member's deck or the spare cards. Cards the catalogue
// lacks are dropped; a deck's cards past its open slots go to the spare cards.
engine::StringList CheckedCardList(std::string_view listName, engine::StringList cards);

}  // namespace RunStateChecks
