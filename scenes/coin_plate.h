#pragma once
#include <string>

#include "engine/transform.h"
#include "engine/ui/text.h"
#include "scenes/ui_builder.h"

namespace scenes {

// The run's coins on a plate at `p` of `parent`: the coin, whose tooltip says
// what coins are for, and the count, returned for the map canvas to keep.
// Where the coins stand: the top right corner, on the map's bar and on the
// screens that cover it, so they seem to stay put when one opens.
ui_builder::Placement CoinPlacement();
engine::Text& AddCoinPlate(engine::Transform& parent, const std::string& name,
                           const ui_builder::Placement& p);

}  // namespace scenes
