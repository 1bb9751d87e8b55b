#pragma once
#include "engine/component.h"
#include "engine/math.h"

// Lays the cards under its rectangle out in rows, left to right and top to
// bottom, each in a cell of one size, the rows centred across. A card that
// comes back from a drag fills its parent; the grid gives it its cell again.
// Rows beyond its height are reached by scrolling: the rows move up by
// `scroll`, held to the range the cards need.
class CardGrid : public engine::Component {
public:
    engine::Vec2 cellSize{230, 323};
    engine::Vec2 spacing{12, 12};
    float paddingTop = 0;    // room for what stands out above a card (its energy gem)
    float paddingRight = 0;  // room kept free at the right (a scroll bar)
    float scroll = 0;

    // Places every child now.
    void Arrange();
    // How far the rows can move up: their height beyond the grid's, at least 0.
    float ScrollRange() const;

protected:
    void LateUpdate() override { Arrange(); }

private:
    int Columns() const;
    int CardCount() const;
};
