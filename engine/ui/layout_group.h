#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/i_layout_element.h"
#include "engine/ui/rect_offset.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class RectTransform;

// Places the active children of its element (those not marked ignoreLayout)
// and reports the size they need. The children's anchors are set to the
// parent's upper-left corner.
class LayoutGroup : public Component, public ILayoutElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    float minSize(int axis) const override { return totalMin_[axis]; }
    float preferredSize(int axis) const override { return totalPreferred_[axis]; }
    float flexibleSize(int axis) const override { return totalFlexible_[axis]; }

    void AddLayoutInputs(LayoutInputs& in) const override;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

    RectTransform& rectTransform() const;
    const std::vector<RectTransform*>& rectChildren() const { return children_; }

protected:
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // 0 at the start of the axis (left, top), 1 at its end.
    float AlignmentOnAxis(int axis) const;
    // Where content of the given size (padding excluded) starts along the axis.
    float StartOffset(int axis, float requiredWithoutPadding) const;
    float TotalMin(int axis) const { return totalMin_[axis]; }
    float TotalPreferred(int axis) const { return totalPreferred_[axis]; }
    float TotalFlexible(int axis) const { return totalFlexible_[axis]; }
    // Puts the child at `pos` from the start of the axis (left or top), with
    // `size` along it, or keeping its own size when size < 0.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1);

    std::vector<RectTransform*> children_;

private:
    mutable Ref<RectTransform> rect_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
