#pragma once
#include "engine/math.h"

namespace engine {

class Camera;
class RectTransform;

// Screen points against screen elements. The camera is the one a world-space
// canvas is seen through (the main camera when null); overlay canvases need
// none.
namespace RectTransformUtility {
// The point in `rt`'s local units (relative to its pivot); false when the
// element is not on a canvas.
bool ScreenPointToLocalPointInRectangle(RectTransform& rt, Vec2 screen, const Camera* camera,
                                        Vec2& local);
bool RectangleContainsScreenPoint(RectTransform& rt, Vec2 screen, const Camera* camera = nullptr);
// World point (screen pixels under an overlay canvas) of a screen point on
// the element's plane.
bool ScreenPointToWorldPointInRectangle(RectTransform& rt, Vec2 screen, const Camera* camera,
                                        Vec3& world);
}  // namespace RectTransformUtility

}  // namespace engine
