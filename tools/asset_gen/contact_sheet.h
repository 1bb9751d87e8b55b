#pragma once
#include <string>
#include <vector>

#include "canvas.h"
#include "ttf_font.h"

namespace asset_gen {

struct NamedSprite {
    std::string name;
    const Canvas* picture;
};

// Every sprite on one grid, each over a checkerboard with its name and size
// below, for looking at the art as a whole. `labels` may be null.
Canvas ContactSheet(const std::vector<NamedSprite>& sprites, const TtfFont* labels);

}  // namespace asset_gen
