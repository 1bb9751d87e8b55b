#include "engine/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

bool Collider2D::OverlapPoint(Vec2 p) const {
    Vec3 s = transform().lossyScale();
    Vec3 c = transform().position();
    Vec2 centre{c.x + offset.x * s.x, c.y + offset.y * s.y};
    if (radius > 0) {
        float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
        return (p - centre).Length() <= r;
    }
    float hw = std::fabs(size.x * s.x) / 2, hh = std::fabs(size.y * s.y) / 2;
    return p.x >= centre.x - hw && p.x <= centre.x + hw && p.y >= centre.y - hh && p.y <= centre.y + hh;
}

namespace Physics2D {
std::vector<Collider2D*> OverlapPointAll(Vec2 p, int layerMask) {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : FindObjectsOfType<Collider2D>()) {
        if (!c->enabled() || !(layerMask & (1 << c->gameObject().layer()))) continue;
        if (c->OverlapPoint(p)) hits.push_back(c);
    }
    // Topmost first: higher priority, then the later-created one.
    std::reverse(hits.begin(), hits.end());
    std::stable_sort(hits.begin(), hits.end(), [](auto* a, auto* b) { return a->priority > b->priority; });
    return hits;
}

Collider2D* OverlapPoint(Vec2 p, int layerMask) {
    auto hits = OverlapPointAll(p, layerMask);
    return hits.empty() ? nullptr : hits.front();
}
}  // namespace Physics2D

}  // namespace engine
