#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// A 2D collider for point queries: a box (size) or a circle (radius > 0),
// centred at the object's position plus offset, scaled by the object's scale.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    Vec2 offset;
    Vec2 size{1, 1};
    float radius = 0;
    // Higher wins when colliders overlap under the pointer (drawn on top).
    int priority = 0;

    bool OverlapPoint(Vec2 world) const;
};

namespace Physics2D {
constexpr int kAllLayers = ~0;
// The topmost active collider at the point on the given layers, or null.
Collider2D* OverlapPoint(Vec2 world, int layerMask = kAllLayers);
std::vector<Collider2D*> OverlapPointAll(Vec2 world, int layerMask = kAllLayers);
}  // namespace Physics2D

}  // namespace engine
