#pragma once
#include "engine/math.h"
#include "engine/render/draw_list.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// What a graphic needs to emit its draw commands: the list, how its canvas's
// world space maps to the screen (the camera is looked up once per pass), the
// alpha and tint of the canvas groups above it and the clip of the masks above it.
struct UiDrawContext {
    DrawList* out = nullptr;
    const Canvas* canvas = nullptr;
    const Camera* camera = nullptr;  // null: an overlay canvas, world space is the screen
    float alpha = 1;
    Color tint{1, 1, 1, 1};
    ClipRect clip;

    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;
    // Screen point of a point in `rt`'s local units.
    Vec2 ToScreen(const RectTransform& rt, Vec2 local) const;
    // Screen pixels per local unit of `rt` (along its vertical axis).
    float PixelScale(const RectTransform& rt) const;
    // A quad covering `local` (in `rt`'s units), rotated and mirrored with it.
    DrawQuad QuadFor(const RectTransform& rt, Rect local) const;
    // The screen rectangle that bounds `local` of `rt`.
    Rect ScreenBounds(const RectTransform& rt, Rect local) const;

    void Add(DrawQuad q) const;
    void Add(DrawText t) const;
};

// Component-wise product.
inline Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine
