/*
 * Reduces the sizes reported by an element's enabled layout components to one number per query.
 * The queries share Property, which picks the winner by priority, and the preferred size is then
 * raised to the minimum.
 */
#include "engine/ui/layout_utility.h"

#include <algorithm>
#include <climits>

#include "engine/game_object.h"
#include "engine/ui/i_layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine::LayoutUtility {
namespace {

template <class Get>
float Property(const RectTransform& rt, Get get, float fallback) {
    float value = fallback;
    int best = INT_MIN;
    for (auto [c, e] : rt.parts().layoutElements) {
        if (!c->enabled()) continue;
        float v = get(*e);
        // A negative size means no opinion, whatever the priority. Components with (priority,
        // size) of (0, 50), (1, -1) and (0, 80) give 80: the second is passed over and the third
        // ties with the first.
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (p > best) {
            best = p;
            value = v;
        } else if (p == best) {
            value = std::max(value, v);
        }
    }
    return value;
}

}  // namespace

float GetMinSize(const RectTransform& rt, int axis) {
    return Property(
        rt, [axis](const ILayoutElement& e) { return e.minSize(axis); }, 0);
}

float GetPreferredSize(const RectTransform& rt, int axis) {
    float pref = Property(
        rt, [axis](const ILayoutElement& e) { return e.preferredSize(axis); }, 0);
    return std::max(GetMinSize(rt, axis), pref);
}

float GetFlexibleSize(const RectTransform& rt, int axis) {
    return Property(
        rt, [axis](const ILayoutElement& e) { return e.flexibleSize(axis); }, 0);
}

}  // namespace engine::LayoutUtility
