#include "ui/card_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"

void CardGrid::Arrange() {
    auto& rt = engine::RectTransform::Of(gameObject());
    const float width = rt.rect().w;
    const int columns =
        std::max(1, static_cast<int>(std::floor((width + spacing.x) / (cellSize.x + spacing.x))));
    int i = 0;
    // A copy: a card's set-up may move children while the grid walks them.
    const auto children = transform().children();
    int count = 0;
    for (engine::Transform* child : children)
        if (child->gameObject().activeSelf() && !child->gameObject().IsPendingDestroy()) ++count;
    const int inRow = std::min(columns, std::max(1, count));
    const float rowWidth =
        static_cast<float>(inRow) * cellSize.x + static_cast<float>(inRow - 1) * spacing.x;
    for (engine::Transform* child : children) {
        auto& g = child->gameObject();
        if (!g.activeSelf() || g.IsPendingDestroy()) continue;
        auto& c = engine::RectTransform::Of(g);
        const int row = i / columns, column = i % columns;
        c.anchorMin = c.anchorMax = {0.5f, 1};
        c.pivot = {0.5f, 0.5f};
        c.sizeDelta = cellSize;
        c.SetAnchoredPosition(
            {-rowWidth / 2 + cellSize.x / 2 + static_cast<float>(column) * (cellSize.x + spacing.x),
             -paddingTop - cellSize.y / 2 - static_cast<float>(row) * (cellSize.y + spacing.y)});
        ++i;
    }
}
