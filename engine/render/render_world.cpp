/*
 * Keeps the registered drawables and, for each frame, sorts them by key and lets them append to
 * the draw list back to front. The pointers are not owned, so a drawable must be unregistered
 * before it is destroyed.
 */
#include <algorithm>

#include "engine/camera.h"
#include "engine/render/drawable.h"

namespace engine {

RenderWorld& RenderWorld::Instance() {
    static RenderWorld world;
    return world;
}

void RenderWorld::Register(Drawable* d) {
    if (!d || std::find(drawables_.begin(), drawables_.end(), d) != drawables_.end()) return;
    drawables_.push_back(d);
}

void RenderWorld::Unregister(Drawable* d) {
    drawables_.erase(std::remove(drawables_.begin(), drawables_.end(), d), drawables_.end());
}

void RenderWorld::Build(DrawList& out) {
    struct Entry {
        SortKey key;
        Drawable* drawable;
    };
    std::vector<Entry> sorted;
    sorted.reserve(drawables_.size());
    // Keys are read anew on each build, so a changed key needs no new registration.
    for (Drawable* d : drawables_) sorted.push_back({d->GetSortKey(), d});
    // Stable: equal keys keep registration order, so ties never flicker.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
        if (a.key.band != b.key.band) return a.key.band < b.key.band;
        if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
        return a.key.order < b.key.order;
    });
    for (const Entry& e : sorted) e.drawable->Draw(out);
}

void RenderWorld::BuildFrame(DrawList& out) {
    const MainCameraScope camera;
    out.commands.clear();
    // Without a camera the list keeps the clear colour it already had.
    if (Camera* cam = Camera::main()) out.clearColor = cam->backgroundColor;
    Build(out);
}

}  // namespace engine
