#pragma once
#include "engine/game_object.h"
#include "run/shop_manager.h"

namespace scenes {

// The shop over the map: its panel, prices and the offer widgets it makes
// afresh at each opening. Bought cards fly to `cardTarget`.
ShopManager& AddShopScreen(engine::Transform& uiRoot, engine::GameObject& cardTarget);

}  // namespace scenes
