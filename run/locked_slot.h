#pragma once
#include "engine/component.h"

// Marks a lock icon of a card slot: what the Key item is dropped on.
class LockedSlot : public engine::Component {};
