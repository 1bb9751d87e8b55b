/*
 * Lays children out in cells of a fixed size and reports the block's size as both minimum and
 * preferred. The horizontal input step collects the children; the row count and both placement
 * steps use that list, so it has to run first.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>

#include "engine/ui/layout_inputs.h"
#include "engine/ui/rect_transform.h"

namespace engine {

int GridLayoutGroup::Columns() const {
    const int n = static_cast<int>(children_.size());
    return std::max(1, std::min(constraintCount, n));
}

int GridLayoutGroup::Rows() const {
    const int n = static_cast<int>(children_.size());
    const int columns = std::max(1, constraintCount);
    // Rounds up, so 7 children at 3 to a row give (7 + 2) / 3 = 3 rows, and no children give 0.
    return (n + columns - 1) / columns;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    // Columns returns at least 1, so an empty group is counted as 0 here and asks for its padding
    // alone.
    const int c = children_.empty() ? 0 : Columns();
    const float width = padding.horizontal() + c * cellSize.x + std::max(0, c - 1) * spacing.x;
    SetLayoutInputForAxis(width, width, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int r = Rows();
    const float height = padding.vertical() + r * cellSize.y + std::max(0, r - 1) * spacing.y;
    SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    const int columns = std::max(1, constraintCount);
    const int n = static_cast<int>(children_.size());
    for (int i = 0; i < n; ++i) {
        // Each row is placed on its own, so a short last row keeps to the aligned side.
        const int row = i / columns;
        const int inRow = std::min(columns, n - row * columns);
        const float rowWidth = inRow * cellSize.x + (inRow - 1) * spacing.x;
        // With 7 children at 3 to a row, cells 100 wide, spacing 10, no padding and a width of
        // 320, a right-aligned last child starts at 320 - 100 = 220, under the third column.
        const float x = StartOffset(0, rowWidth) + (i % columns) * (cellSize.x + spacing.x);
        SetChildAlongAxis(*children_[static_cast<size_t>(i)], 0, x, cellSize.x);
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const int columns = std::max(1, constraintCount);
    const int r = Rows();
    const float height = r * cellSize.y + std::max(0, r - 1) * spacing.y;
    const float top = StartOffset(1, height);
    for (size_t i = 0; i < children_.size(); ++i) {
        const int row = static_cast<int>(i) / columns;
        SetChildAlongAxis(*children_[i], 1, top + row * (cellSize.y + spacing.y), cellSize.y);
    }
}

void GridLayoutGroup::AddLayoutInputs(LayoutInputs& in) const {
    LayoutGroup::AddLayoutInputs(in);
    for (float v : {cellSize.x, cellSize.y, spacing.x, spacing.y}) in.Add(v);
    in.Add(constraintCount);
}

}  // namespace engine
