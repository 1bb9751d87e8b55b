#pragma once
#include "engine/component.h"

namespace engine {

// Clips the drawing and the pointer hits of everything below its object to
// the object's rectangle (axis-aligned on screen).
class RectMask2D : public Component {};

}  // namespace engine
