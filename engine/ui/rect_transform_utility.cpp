/*
 * Converts a screen point to a world point on an element, then to the element's local units, then
 * to a hit test. Each function builds on the one before, so an element without a canvas makes them
 * all return false, with the output left unwritten.
 */
#include "engine/ui/rect_transform_utility.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::RectTransformUtility {

bool ScreenPointToWorldPointInRectangle(RectTransform& rt, Vec2 screen, const Camera* camera,
                                        Vec3& world) {
    Canvas* canvas = rt.canvas();
    if (!canvas) return false;
    rt.SyncChain();
    if (camera && canvas->renderMode == Canvas::RenderMode::WorldSpace) {
        world = camera->ScreenToWorldPoint(screen);
        // The element's own z replaces the one from the camera, so the point lies at the depth of
        // the pivot.
        world.z = rt.transform().position().z;
    } else {
        world = canvas->ScreenToWorld(screen);
    }
    return true;
}

bool ScreenPointToLocalPointInRectangle(RectTransform& rt, Vec2 screen, const Camera* camera,
                                        Vec2& local) {
    Vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rt, screen, camera, world)) return false;
    local = rt.transform().InverseTransformPoint(world).xy();
    return true;
}

bool RectangleContainsScreenPoint(RectTransform& rt, Vec2 screen, const Camera* camera) {
    Vec2 local;
    return ScreenPointToLocalPointInRectangle(rt, screen, camera, local) &&
           rt.rect().Contains(local);
}

}  // namespace engine::RectTransformUtility
