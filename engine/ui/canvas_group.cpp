#include "engine/ui/canvas_group.h"

#include "engine/game_object.h"

namespace engine {
namespace {

// Walks the enabled groups from `g` up, stopping after one that ignores its
// parents; `fn` returns false to stop early.
template <class F>
void ForEachGroup(const GameObject& g, F&& fn) {
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* cg : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            if (!fn(*cg)) return;
            stop = stop || cg->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject& g) {
    float a = 1;
    ForEachGroup(g, [&](const CanvasGroup& cg) {
        a *= cg.alpha;
        return true;
    });
    return a;
}

Color CanvasGroup::TintAt(const GameObject& g) {
    Color c{1, 1, 1, 1};
    ForEachGroup(g, [&](const CanvasGroup& cg) {
        c = {c.r * cg.tint.r, c.g * cg.tint.g, c.b * cg.tint.b, c.a * cg.tint.a};
        return !cg.ignoreParentTint;
    });
    return c;
}

bool CanvasGroup::InteractableAt(const GameObject& g) {
    bool ok = true;
    ForEachGroup(g, [&](const CanvasGroup& cg) { return ok = cg.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& g) {
    bool ok = true;
    ForEachGroup(g, [&](const CanvasGroup& cg) { return ok = cg.blocksRaycasts; });
    return ok;
}

}  // namespace engine
