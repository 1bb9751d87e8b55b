#pragma once

namespace engine {

class RectTransform;

// The sizes an element asks for, combined over its layout components
// (highest priority first, the largest value among equals).
namespace LayoutUtility {
float GetMinSize(const RectTransform& rt, int axis);
// Never below the minimum.
float GetPreferredSize(const RectTransform& rt, int axis);
float GetFlexibleSize(const RectTransform& rt, int axis);
}  // namespace LayoutUtility

}  // namespace engine
