#pragma once
#include "engine/ui/layout_group.h"

namespace engine {

// Children in a row or a column, `spacing` apart. With childControl* the
// group sets the children's sizes from what they ask for (min, preferred,
// then flexible shares of the surplus); with childForceExpand* every child
// takes a share of the surplus.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

    void AddLayoutInputs(LayoutInputs& in) const override;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(const RectTransform& child, int axis, bool control, bool forceExpand,
                    float& min, float& preferred, float& flexible) const;
};

}  // namespace engine
