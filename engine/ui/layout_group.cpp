/*
 * Collects the children to place, stores the size totals per axis, and turns offsets from the
 * upper-left corner into anchored positions. Derived groups fill the totals through
 * SetLayoutInputForAxis and place children with StartOffset and SetChildAlongAxis. The list holds
 * plain pointers rebuilt by CalculateLayoutInputHorizontal, so that step has to run again after
 * children change and before they are placed.
 */
#include "engine/ui/layout_group.h"

#include "engine/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_inputs.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform& LayoutGroup::rectTransform() const {
    if (!rect_) rect_ = &RectTransform::Of(gameObject());
    return *rect_;
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    for (RectTransform* child : rectTransform().childRects()) {
        const GameObject& g = child->gameObject();
        if (!g.activeSelf() || g.IsPendingDestroy()) continue;
        LayoutElement* le = child->parts().layoutElement;
        // A disabled LayoutElement has no say, so its child is laid out even with ignoreLayout
        // set.
        if (le && le->enabled() && le->ignoreLayout) continue;
        children_.push_back(child);
    }
}

void LayoutGroup::AddLayoutInputs(LayoutInputs& in) const {
    for (float v : {padding.left, padding.right, padding.top, padding.bottom}) in.Add(v);
    in.Add(static_cast<int>(childAlignment));
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalShare(childAlignment) : VerticalShare(childAlignment);
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    float required =
        requiredWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = axis == 0 ? rectTransform().size().x : rectTransform().size().y;
    // Negative when the content is too big: centred content then overflows both sides equally,
    // end-aligned content the start.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    Vec2 p = child.anchoredPosition();
    if (axis == 0) {
        if (size >= 0) child.sizeDelta.x = size;
        float s = child.sizeDelta.x;
        p.x = pos + s * child.pivot.x;
    } else {
        if (size >= 0) child.sizeDelta.y = size;
        float s = child.sizeDelta.y;
        // Anchored y grows upward while pos grows downward: pos 10, size 40 and pivot 0.5 give -10
        // - 20 = -30.
        p.y = -pos - s * (1 - child.pivot.y);
    }
    child.SetAnchoredPosition(p);
}

}  // namespace engine
