#pragma once
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// Orthographic camera. orthographicSize is half the height of the view in
// world units; the width follows the screen's aspect.
class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.08f, 0.08f, 0.12f, 1};

    // The camera tagged "MainCamera", else the first active camera.
    static Camera* main();

    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec2 viewport) const;
    Vec2 WorldToViewportPoint(Vec3 world) const;
    float aspect() const;
};

// While one lives, Camera::main() answers from a single lookup: building a
// frame asks for it once per drawable, and nothing is created or destroyed
// while a frame is drawn.
class MainCameraScope {
public:
    MainCameraScope();
    ~MainCameraScope();
    MainCameraScope(const MainCameraScope&) = delete;
    MainCameraScope& operator=(const MainCameraScope&) = delete;
};

}  // namespace engine
