#pragma once
#include "engine/game_object.h"

// The enhancer widget the battle's bar and the map's bar make their widgets
// from: a small tile with the icon above and the progress counter below.
// Sizes are canvas units.
namespace enhancer_template {

struct Look {
    float width = 60;
    float iconSize = 52;
    float counterHeight = 26;
    int counterFontSize = 20;
    float height() const { return iconSize + counterHeight + 6; }
};

engine::Template EnhancerTemplate(Look look = {});

}  // namespace enhancer_template
