/*
 * Arrange gives each visible child a cell by its running number, after deriving the columns from
 * the width and holding the scroll to the current range. Counting and placing use the same test
 * for which children take part, so the range always matches the rows laid out.
 */
#include "ui/card_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"

namespace {

bool Laid(const engine::GameObject& g) {
    return g.activeSelf() && !g.IsPendingDestroy();
}

}  // namespace

int CardGrid::Columns() const {
    const float width = engine::RectTransform::Of(gameObject()).rect().w - paddingRight;
    // A row of n cells has n - 1 gaps, so one gap is added to the width before dividing: 956 fits
    // exactly four cells of 230 with gaps of 12. At least one column keeps the divisions by it
    // valid.
    return std::max(1,
                    static_cast<int>(std::floor((width + spacing.x) / (cellSize.x + spacing.x))));
}

int CardGrid::CardCount() const {
    int count = 0;
    for (engine::Transform* child : transform().children())
        if (Laid(child->gameObject())) ++count;
    return count;
}

float CardGrid::ScrollRange() const {
    const int count = CardCount();
    if (count == 0) return 0;
    const int columns = Columns();
    // Rounds up: nine cards in four columns need three rows.
    const int rows = (count + columns - 1) / columns;
    // The last row keeps a gap's room below it, as the first keeps the top padding.
    const float content = paddingTop + static_cast<float>(rows) * (cellSize.y + spacing.y);
    return std::max(0.0f, content - engine::RectTransform::Of(gameObject()).rect().h);
}

void CardGrid::Arrange() {
    const int columns = Columns();
    // Done on each layout, since removed cards or a taller grid can shrink the range.
    scroll = std::clamp(scroll, 0.0f, ScrollRange());
    int i = 0;
    // A copy: a card's set-up may move children while the grid walks them.
    const auto children = transform().children();
    // Fewer cards than columns are centred as a shorter row. With several rows the width is that
    // of a full one, so a partial last row starts at the left.
    const int inRow = std::min(columns, std::max(1, CardCount()));
    const float rowWidth =
        static_cast<float>(inRow) * cellSize.x + static_cast<float>(inRow - 1) * spacing.x;
    for (engine::Transform* child : children) {
        auto& g = child->gameObject();
        // Skipped before i advances, so a hidden card leaves no hole.
        if (!Laid(g)) continue;
        auto& c = engine::RectTransform::Of(g);
        const int row = i / columns, column = i % columns;
        // Anchored to the top centre: x runs from the middle and y is negative downwards. Four
        // default columns without padding stand at x = -363, -121, 121 and 363.
        c.anchorMin = c.anchorMax = {0.5f, 1};
        c.pivot = {0.5f, 0.5f};
        c.sizeDelta = cellSize;
        c.SetAnchoredPosition(
            {-paddingRight / 2 - rowWidth / 2 + cellSize.x / 2 +
                 static_cast<float>(column) * (cellSize.x + spacing.x),
             scroll - paddingTop - cellSize.y / 2 -
                 static_cast<float>(row) * (cellSize.y + spacing.y)});
        ++i;
    }
}
