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

// How the grid is laid out; the defaults suit the sprites.
struct SheetLayout {
    int columns = 12;
    int pictureWidth = 148, pictureHeight = 148;
    int gap = 20;         // between pictures, across
    int lineHeight = 15;  // of each label line
    float maxScale = 3;   // small pictures are enlarged so their details show
    // A checkerboard behind each picture, for the transparent parts of sprites.
    bool checkered = true;
};

// Every picture on one grid with its name and size below, for looking at the
// art or the screens as a whole. `labels` may be null.
Canvas ContactSheet(const std::vector<NamedSprite>& sprites, const TtfFont* labels,
                    const SheetLayout& layout = {});

}  // namespace asset_gen
