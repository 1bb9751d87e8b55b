#pragma once
#include "engine/math.h"
#include "engine/ui/layout_group.h"

namespace engine {

// Children in cells of one size, row by row from the top, `constraintCount`
// to a row; the block of cells is placed in the element by childAlignment,
// and a short last row lines up on the same side.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int constraintCount = 2;  // columns

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void AddLayoutInputs(LayoutInputs& in) const override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    int Columns() const;
    int Rows() const;
};

}  // namespace engine
