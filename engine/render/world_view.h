#pragma once
#include "engine/camera.h"
#include "engine/input.h"

namespace engine {

// Screen pixels per world unit through `camera`: the view is
// 2 x orthographicSize units high.
inline float PixelsPerUnit(const Camera& camera) {
    return camera.orthographicSize > 0
               ? static_cast<float>(Screen::height()) / (2 * camera.orthographicSize)
               : 0;
}

}  // namespace engine
