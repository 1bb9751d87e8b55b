#pragma once
#include "run/map_overlay.h"

// The shop a Shop node opens. Its offers arrive with the shop's own work.
class ShopManager : public MapOverlay {
public:
    void ShowShop() { Open(); }
};
