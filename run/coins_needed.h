#pragma once
#include <functional>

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
    // Whether the offer is of use now (healing while someone can gain health);
    // unset: always. An offer of no use is greyed and disabled as if unaffordable.
    std::function<bool()> offered;

    // What an unaffordable offer's colours are multiplied by.
    static constexpr float kUnaffordableDim = 0.4f;

    // Sets the look and the button's state from the coins held now.
    void UpdateCoinStatus();
    // Every active price tag of the scene, after a payment.
    static void UpdateAll();
    // A buyer's price tag: the first on its own object or its active children.
    static CoinsNeeded* Of(engine::GameObject& buyer);
    // A sold offer left in its place: its tag goes, so no refresh sells it
    // again, its button is off, and it stays dimmed whatever the coins held.
    static void ShowSold(engine::GameObject& buyer);

protected:
    void Start() override;
};
