/*
 * Maps points from an element's local units through world space to the screen, and hands quads and
 * text to the draw list with the current clip. Scale, quads and bounds all derive from ToScreen,
 * so they follow the element's transform and the camera.
 */
#include "engine/ui/ui_draw_context.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Vec2 UiDrawContext::WorldToScreen(Vec3 world) const {
    return camera ? camera->WorldToScreenPoint(world) : world.xy();
}

Vec3 UiDrawContext::ScreenToWorld(Vec2 screen) const {
    return camera ? camera->ScreenToWorldPoint(screen) : Vec3{screen.x, screen.y, 0};
}

Vec2 UiDrawContext::ToScreen(const RectTransform& rt, Vec2 local) const {
    return WorldToScreen(rt.transform().TransformPoint({local.x, local.y, 0}));
}

float UiDrawContext::PixelScale(const RectTransform& rt) const {
    return (ToScreen(rt, {0, 1}) - ToScreen(rt, {0, 0})).Length();
}

DrawQuad UiDrawContext::QuadFor(const RectTransform& rt, Rect local) const {
    Vec2 bl = ToScreen(rt, {local.x, local.y});
    Vec2 br = ToScreen(rt, {local.x + local.w, local.y});
    Vec2 tl = ToScreen(rt, {local.x, local.y + local.h});
    Vec2 across = br - bl, up = tl - bl;
    DrawQuad q;
    float w = across.Length(), h = up.Length();
    Vec2 centre = bl + (across + up) * 0.5f;
    // The box is unrotated but shares the true centre, which is also the pivot, so turning it
    // lands on the mapped corners. With across (0, 40) and up (-20, 0) from the origin, the centre
    // is (-10, 20), the box {-30, 10, 40, 20} and the rotation 90.
    q.dest = {centre.x - w / 2, centre.y - h / 2, w, h};
    q.pivot = {0.5f, 0.5f};
    // A horizontal mirror has across pointing left: it becomes a turn of 180 degrees plus the
    // vertical flip below.
    if (across.y != 0 || across.x < 0)
        q.rotation = std::atan2(across.y, across.x) * 180.0f / std::numbers::pi_v<float>;
    // A mirrored element (negative scale on one axis) turns the picture over.
    q.flipY = across.x * up.y - across.y * up.x < 0;
    return q;
}

void UiDrawContext::Add(DrawQuad q) const {
    if (q.color.a <= 0 || q.dest.w <= 0 || q.dest.h <= 0) return;
    out->Add(std::move(q), clip);
}

void UiDrawContext::Add(DrawText t) const {
    if (t.color.a <= 0 || t.text.empty() || t.pixelSize <= 0) return;
    out->Add(std::move(t), clip);
}

Rect UiDrawContext::ScreenBounds(const RectTransform& rt, Rect local) const {
    // All four corners are needed, since under rotation any of them can be the outermost.
    Vec2 p[4] = {ToScreen(rt, {local.x, local.y}), ToScreen(rt, {local.x + local.w, local.y}),
                 ToScreen(rt, {local.x, local.y + local.h}),
                 ToScreen(rt, {local.x + local.w, local.y + local.h})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (Vec2 v : p) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
