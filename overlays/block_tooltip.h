#pragma once
#include <optional>

#include "engine/object.h"
#include "overlays/object_tooltip.h"

class HealthBar;

// On a combatant's block badge: what block does, how much there is and whose
// it is (a squad member's or an enemy's), in the blue of the block's bar.
class BlockTooltip : public ObjectTooltip {
public:
    engine::Ref<HealthBar> healthBar;

protected:
    std::optional<Description> Describe() override;
};
