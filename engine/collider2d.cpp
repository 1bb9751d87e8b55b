#include "engine/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

namespace {

// Every collider there is, in no order: what the point queries filter, so
// finding the active ones never casts every component of the world.
std::vector<Collider2D*>& AllColliders() {
    // Never destroyed: a collider may still go after the statics at exit.
    static auto* all = new std::vector<Collider2D*>;
    return *all;
}

}  // namespace

Collider2D::Collider2D() { AllColliders().push_back(this); }

Collider2D::~Collider2D() { std::erase(AllColliders(), this); }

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

namespace {

bool Eligible(const Collider2D& c, int layerMask) {
    return c.enabled() && (layerMask & (1 << c.gameObject().layer()));
}

// The active colliders in creation order, searched for again only when an
// object, a component, an active flag or a parent changed: the pointer asks
// several times a frame.
const std::vector<Collider2D*>& ActiveColliders() {
    static std::vector<Collider2D*> kept;
    static std::uint64_t keptContent = 0, keptTree = 0;
    const World& world = World::Instance();
    if (keptContent != world.contentVersion() || keptTree != Transform::treeVersion()) {
        // As a search of the world's objects finds them: an object's
        // components in the order they were added, objects by creation.
        kept.clear();
        for (Collider2D* c : AllColliders()) {
            if (!c->attached()) continue;
            const GameObject& g = c->gameObject();
            if (!c->IsPendingDestroy() && !g.IsPendingDestroy() && g.activeInHierarchy())
                kept.push_back(c);
        }
        std::sort(kept.begin(), kept.end(), [](const Collider2D* a, const Collider2D* b) {
            const std::uint64_t ga = a->gameObject().serial(), gb = b->gameObject().serial();
            return ga != gb ? ga < gb : a->serial() < b->serial();
        });
        keptContent = world.contentVersion();
        keptTree = Transform::treeVersion();
    }
    return kept;
}

}  // namespace

namespace Physics2D {
std::vector<Collider2D*> OverlapPointAll(Vec2 p, int layerMask) {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : ActiveColliders())
        if (Eligible(*c, layerMask) && c->OverlapPoint(p)) hits.push_back(c);
    // Topmost first: higher priority, then the later-created one.
    std::reverse(hits.begin(), hits.end());
    std::stable_sort(hits.begin(), hits.end(), [](auto* a, auto* b) { return a->priority > b->priority; });
    return hits;
}

Collider2D* OverlapPoint(Vec2 p, int layerMask) {
    // OverlapPointAll's first, without its list: the later-created wins a tie.
    const std::vector<Collider2D*>& all = ActiveColliders();
    Collider2D* top = nullptr;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Collider2D* c = *it;
        if ((!top || c->priority > top->priority) && Eligible(*c, layerMask) && c->OverlapPoint(p))
            top = c;
    }
    return top;
}
}  // namespace Physics2D

}  // namespace engine
