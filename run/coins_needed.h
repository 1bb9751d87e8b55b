#pragma once
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/text.h"

// The price tag of something bought with the run's coins: shows the price,
// greys out and disables its button while the player cannot afford it.
class CoinsNeeded : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::Text> coinText;
    int coinsNeeded = 0;

    // Sets the look and the button's state from the coins held now.
    void UpdateCoinStatus();
    // Every active price tag of the scene, after a payment.
    static void UpdateAll();
    // A buyer's price tag: the first on its own object or its active children.
    static CoinsNeeded* Of(engine::GameObject& buyer);

protected:
    void Start() override;
};
