/*
 * Finds the main camera and converts points between world units, screen pixels and viewport
 * fractions. The viewport conversions go through the pixel ones, which map the middle of the
 * screen to the camera's position.
 */
#include "engine/camera.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/world.h"

namespace engine {

namespace {
// Scopes may nest: the outermost one does the lookup, and only its end forgets the result.
int scopes = 0;
Camera* scoped = nullptr;

Camera* LookUpMain() {
    if (GameObject* g = World::Instance().FindWithTag("MainCamera"))
        if (auto* c = g->GetComponent<Camera>()) return c;
    return FindObjectOfType<Camera>();
}
}  // namespace

Camera* Camera::main() {
    // Inside a scope a null result is kept too, without searching again.
    return scopes > 0 ? scoped : LookUpMain();
}

MainCameraScope::MainCameraScope() {
    if (scopes++ == 0) scoped = LookUpMain();
}

MainCameraScope::~MainCameraScope() {
    if (--scopes == 0) scoped = nullptr;
}

float Camera::aspect() const {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
                                : 1.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 s) const {
    float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
    // With height 1000 and orthographicSize 5 a pixel is 0.01 units, so 100 pixels right of the
    // middle is 1 unit right of the camera. With height 0, every point lands on the camera's x and
    // y.
    float unitsPerPixel = h > 0 ? 2 * orthographicSize / h : 0;
    Vec3 c = transform().position();
    return {c.x + (s.x - w / 2) * unitsPerPixel, c.y + (s.y - h / 2) * unitsPerPixel, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 p) const {
    float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
    float pixelsPerUnit = orthographicSize > 0 ? h / (2 * orthographicSize) : 0;
    Vec3 c = transform().position();
    return {w / 2 + (p.x - c.x) * pixelsPerUnit, h / 2 + (p.y - c.y) * pixelsPerUnit};
}

Vec3 Camera::ViewportToWorldPoint(Vec2 v) const {
    return ScreenToWorldPoint({v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height())});
}

Vec2 Camera::WorldToViewportPoint(Vec3 p) const {
    Vec2 s = WorldToScreenPoint(p);
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {w > 0 ? s.x / w : 0, h > 0 ? s.y / h : 0};
}

}  // namespace engine
