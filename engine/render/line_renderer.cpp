/*
 * Turns the points into one screen-space polyline through the main camera, adding nothing when
 * there is no camera, fewer than two points, no width or a fully transparent colour.
 */
#include "engine/render/line_renderer.h"

#include "engine/camera.h"
#include "engine/render/world_view.h"
#include "engine/transform.h"

namespace engine {

void LineRenderer::Draw(DrawList& out) {
    const Camera* cam = Camera::main();
    if (!cam || points.size() < 2 || width <= 0 || color.a <= 0) return;
    DrawLine line;
    line.points.reserve(points.size());
    for (const Vec3& p : points)
        line.points.push_back(
            cam->WorldToScreenPoint(useWorldSpace ? p : transform().TransformPoint(p)));
    line.width = width * PixelsPerUnit(*cam);
    line.color = color;
    out.Add(std::move(line));
}


}  // namespace engine
