#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/world_drawable.h"

namespace engine {

// A polyline through points, seen through the main camera.
class LineRenderer : public WorldDrawable {
public:
    std::vector<Vec3> points;
    // False: points are in the object's local space and move with it.
    bool useWorldSpace = true;
    float width = 0.1f;  // world units
    Color color{1, 1, 1, 1};

    void SetPoints(std::vector<Vec3> p) { points = std::move(p); }

    void Draw(DrawList& out) override;

};

}  // namespace engine
