/*
 * Measures and places children in one line, with the same code for rows and columns: isVertical
 * gives the line's direction, axis the one being worked on. CalcAlongAxis adds sizes up along the
 * line, or takes the largest across it, and stores the totals. SetChildrenAlongAxis reads them
 * back along the line to share out the element's actual size, so that axis has to be measured
 * first.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/ui/layout_inputs.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, bool control,
                                                 bool forceExpand, float& min, float& preferred,
                                                 float& flexible) const {
    if (!control) {
        min = axis == 0 ? child.sizeDelta.x : child.sizeDelta.y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises the weight to at least 1, so a child that asks for nothing still shares the surplus,
    // while one asking for 3 keeps its 3.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    // Across the row every child stands side by side with the padding; along
    // it they add up.
    bool across = isVertical != (axis == 1);
    for (RectTransform* child : children_) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        if (across) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    if (!across && !children_.empty()) {
        // The loop adds spacing after the last child too: three children of 50 with spacing 10
        // reach 180, but the line needs 170.
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    Vec2 s2 = rectTransform().size();
    float size = axis == 0 ? s2.x : s2.y;
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = AlignmentOnAxis(axis);
    bool across = isVertical != (axis == 1);
    if (across) {
        float inner = size - pad;
        for (RectTransform* child : children_) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, control, expand, min, preferred, flexible);
            // A flexible child fills the inner size, others stop at their preferred one, and none
            // goes below its minimum: size 100, padding 20, minimum 30 and preferred 50 give 80 or
            // 50. The max calls keep clamp's upper bound from falling below min.
            float required = std::clamp(
                inner, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                float own = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0;
    float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        // With no weights to share the surplus, the whole line is shifted by the alignment.
        // Otherwise 100 spare over weights 1 and 3 gives a multiplier of 25, so the children grow
        // by 25 and 75.
        if (TotalFlexible(axis) == 0)
            pos = StartOffset(axis, TotalPreferred(axis) - pad);
        else
            flexMultiplier = surplus / TotalFlexible(axis);
    }
    float minMaxLerp = 0;
    // Between the two totals children shrink in step: minimum 100, preferred 200 and size 150 give
    // 0.5, so a child of 20 to 60 gets 40. Equal totals are skipped, as they would divide by zero.
    if (TotalMin(axis) != TotalPreferred(axis))
        minMaxLerp = Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    for (RectTransform* child : children_) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        float childSize = Lerp(min, preferred, minMaxLerp) + flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float own = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
            // The child keeps its own size and is aligned inside its slot: 30 spare at 0.5 moves
            // it by 15.
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
        }
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::AddLayoutInputs(LayoutInputs& in) const {
    LayoutGroup::AddLayoutInputs(in);
    in.Add(spacing);
    for (bool b :
         {childForceExpandWidth, childForceExpandHeight, childControlWidth, childControlHeight})
        in.Add(b);
}

}  // namespace engine
