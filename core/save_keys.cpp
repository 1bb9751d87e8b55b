/*
 * Composes a member's save keys from its squadId, so saved values are found only while that stays
 * unchanged.
 */
#include "core/save_keys.h"

std::string SquadDeckKey(std::string_view squadId) {
    return std::string(squadId);
}

std::string SquadHealthKey(std::string_view squadId) {
    return std::string(squadId) + ConstKeys::SQUAD_HEALTH;
}

std::string SquadSlotLockKey(std::string_view squadId, int slot) {
    return std::string(squadId) + std::to_string(slot);
}
