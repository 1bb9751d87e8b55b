#pragma once
#include "run/map_overlay.h"

// The shop a Shop node opens. Its offers arrive with the shop's own work.
class ShopManager : public MapOverlay {
public:
    // Coins paid in this shop visit, for the big spender's count.
    int usedCoin = 0;

    void ShowShop() { Open(); }
};
