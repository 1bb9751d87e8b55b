#pragma once
#include "engine/component.h"
#include "engine/math.h"

// Lays the cards under its rectangle out in rows, left to right and top to
// bottom, each in a cell of one size, the rows centred across. A card that
// comes back from a drag fills its parent; the grid gives it its cell again.
class CardGrid : public engine::Component {
public:
    engine::Vec2 cellSize{230, 323};
    engine::Vec2 spacing{12, 12};
    float paddingTop = 0;  // room for what stands out above a card (its energy gem)

    // Places every child now.
    void Arrange();

protected:
    void LateUpdate() override { Arrange(); }
};
