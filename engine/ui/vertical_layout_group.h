/*
 * Hands both layout passes to the shared base code, as axis 0 for widths and 1 for heights; true
 * means a vertical stack.
 */
#pragma once
#include "engine/ui/horizontal_or_vertical_layout_group.h"

namespace engine {

// Children one under the other, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        // Must come before CalcAlongAxis; the vertical pass doesn't repeat it.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace engine
