#include "engine/ui/layout_rebuilder.h"

#include <vector>

#include "engine/game_object.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/i_layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Active elements of the branch, parents before children.
void Collect(RectTransform& rt, std::vector<RectTransform*>& out) {
    const GameObject& g = rt.gameObject();
    if (!g.activeSelf() || g.IsPendingDestroy()) return;
    out.push_back(&rt);
    for (RectTransform* child : rt.childRects()) Collect(*child, out);
}

void RunAxis(const std::vector<RectTransform*>& nodes, int axis) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        // By index, asking for the parts each time: an element may add a component.
        for (size_t i = 0; i < (*it)->parts().layoutElements.size(); ++i) {
            auto [c, e] = (*it)->parts().layoutElements[i];
            if (!c->enabled()) continue;
            if (axis == 0)
                e->CalculateLayoutInputHorizontal();
            else
                e->CalculateLayoutInputVertical();
        }
    }
    for (RectTransform* rt : nodes) {
        // The element's own size first, then its children.
        const UiParts& parts = rt->parts();
        for (ContentSizeFitter* f : parts.fitters)
            if (f->enabled()) axis == 0 ? f->SetLayoutHorizontal() : f->SetLayoutVertical();
        for (LayoutGroup* g : parts.layoutGroups)
            if (g->enabled()) axis == 0 ? g->SetLayoutHorizontal() : g->SetLayoutVertical();
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    if (!root.gameObject().activeInHierarchy()) return;
    root.SyncChain();
    // Every canvas is laid out every frame, still or not: its list is kept
    // rather than made anew (a rebuild inside another gets its own).
    static std::vector<RectTransform*> kept;
    static int depth = 0;
    std::vector<RectTransform*> own;
    std::vector<RectTransform*>& nodes = depth == 0 ? kept : own;
    ++depth;
    nodes.clear();
    Collect(root, nodes);
    RunAxis(nodes, 0);
    RunAxis(nodes, 1);
    for (RectTransform* rt : nodes) rt->Sync();
    --depth;
}

}  // namespace engine
