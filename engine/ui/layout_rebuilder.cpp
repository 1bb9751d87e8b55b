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
        auto elements = (*it)->parts().layoutElements;
        for (auto [c, e] : elements) {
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
    std::vector<RectTransform*> nodes;
    Collect(root, nodes);
    RunAxis(nodes, 0);
    RunAxis(nodes, 1);
    for (RectTransform* rt : nodes) rt->Sync();
}

}  // namespace engine
