#include "engine/ui/canvas_group.h"

#include <vector>

#include "engine/game_object.h"

namespace engine {
namespace {

// Every group there is, in the order made: few, so a walk up the tree looks
// through them rather than casting every component of every parent.
std::vector<CanvasGroup*>& AllGroups() {
    // Never destroyed: a group may still go after the statics at exit.
    static auto* all = new std::vector<CanvasGroup*>;
    return *all;
}

// Walks the enabled groups from `g` up, stopping after one that ignores its
// parents; `fn` returns false to stop early.
template <class F>
void ForEachGroup(const GameObject& g, F&& fn) {
    const std::vector<CanvasGroup*>& all = AllGroups();
    if (all.empty()) return;
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        const GameObject& at = t->gameObject();
        bool stop = false;
        // An object's groups in the order they were added, as it lists them.
        for (CanvasGroup* cg : all) {
            if (!cg->attached() || &cg->gameObject() != &at) continue;
            if (cg->IsPendingDestroy() || !cg->enabled()) continue;
            if (!fn(*cg)) return;
            stop = stop || cg->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

CanvasGroup::CanvasGroup() { AllGroups().push_back(this); }

CanvasGroup::~CanvasGroup() { std::erase(AllGroups(), this); }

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
