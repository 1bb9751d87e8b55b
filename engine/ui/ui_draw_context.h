#pragma once
#include "engine/math.h"
#include "engine/render/draw_list.h"

namespace engine {

class Canvas;
class RectTransform;

// What a graphic needs to emit its draw commands: the list, the canvas that
// maps its world space to the screen, the alpha of the canvas groups above it
// and the clip of the masks above it.
struct UiDrawContext {
    DrawList* out = nullptr;
    const Canvas* canvas = nullptr;
    float alpha = 1;
    ClipRect clip;

    // Screen point of a point in `rt`'s local units.
    Vec2 ToScreen(const RectTransform& rt, Vec2 local) const;
    // Screen pixels per local unit of `rt` (along its vertical axis).
    float PixelScale(const RectTransform& rt) const;
    // A quad covering `local` (in `rt`'s units), rotated and mirrored with it.
    DrawQuad QuadFor(const RectTransform& rt, Rect local) const;

    void Add(DrawQuad q) const;
    void Add(DrawText t) const;
};

// Screen rectangle that bounds `local` of `rt`, through `canvas`.
Rect ScreenBounds(const Canvas& canvas, const RectTransform& rt, Rect local);
// Component-wise product.
inline Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace engine
