#pragma once
#include "core/economy_rules.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/text.h"

// The rest panel's contents: it states how much a rest heals before the
// player takes it, heals the squad and closes.
class RestPanel : public engine::Component {
public:
    // Percent of each member's maximum health a rest gives back.
    int healPercent = kEconomy.restHealPercent;
    engine::Ref<engine::Text> amountText;

    // Health a member with maximum `maxHealth` gets back.
    int HealFor(int maxHealth) const;
    // Heals the map's squad members (never above their maximum) and closes.
    void TakeRest();

protected:
    void OnEnable() override;
};
