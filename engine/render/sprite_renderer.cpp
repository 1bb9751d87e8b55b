/*
 * Turns a sprite, its object's transform and the main camera into at most one screen quad per
 * draw. Draw and WorldBounds both take the picture from CurrentSprite and the scaled size from
 * WorldSize, and both mirror the pivot by the same rule. Sprite, scale and camera are read afresh
 * on each call, so a change needs no notification.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/render/world_view.h"
#include "engine/transform.h"

namespace engine {

const Sprite* SpriteRenderer::CurrentSprite() {
    if (sprite) return sprite;
    if (spriteName.empty()) return nullptr;
    return SpriteLibrary::Instance().Get(spriteName);
}

Vec2 SpriteRenderer::WorldSize() {
    const Sprite* s = CurrentSprite();
    // An explicit size holds even when no sprite is found; with neither, the size is zero.
    Vec2 base = size ? *size : (s ? s->worldSize() : Vec2{});
    Vec3 scale = transform().lossyScale();
    return {base.x * std::fabs(scale.x), base.y * std::fabs(scale.y)};
}

Rect SpriteRenderer::WorldBounds() {
    const Sprite* s = CurrentSprite();
    Vec2 pivot = this->pivot.value_or(s ? s->pivot : Vec2{0.5f, 0.5f});
    Vec3 scale = transform().lossyScale();
    // A flip and a negative scale cancel out. Mirroring moves a pivot of 0.2 to 0.8, so the same
    // point of the picture stays on the position.
    if (flipX != (scale.x < 0)) pivot.x = 1 - pivot.x;
    if (flipY != (scale.y < 0)) pivot.y = 1 - pivot.y;
    Vec2 sz = WorldSize();
    Vec3 p = transform().position();
    return {p.x - pivot.x * sz.x, p.y - pivot.y * sz.y, sz.x, sz.y};
}

void SpriteRenderer::Draw(DrawList& out) {
    const Camera* cam = Camera::main();
    const Sprite* s = CurrentSprite();
    if (!cam || !s || color.a <= 0) return;
    int texture = s->texture;
    if (dissolveAmount > 0) {
        if (dissolveAmount >= 1) return;
        texture = SpriteLibrary::Instance().Dissolved(texture, dissolveAmount);
    }
    float ppu = PixelsPerUnit(*cam);
    Vec2 sz = WorldSize() * ppu;
    // This also ends the draw when the camera's orthographicSize is not positive, since
    // PixelsPerUnit is then 0.
    if (sz.x <= 0 || sz.y <= 0) return;

    // A negative scale mirrors like a flip; either way the picture turns about
    // its pivot.
    Vec3 scale = transform().lossyScale();
    DrawQuad q;
    q.texture = texture;
    q.source = s->source;
    q.flipX = flipX != (scale.x < 0);
    q.flipY = flipY != (scale.y < 0);
    Vec2 p = pivot.value_or(s->pivot);
    q.pivot = {q.flipX ? 1 - p.x : p.x, q.flipY ? 1 - p.y : p.y};
    Vec2 at = cam->WorldToScreenPoint(transform().position());
    q.dest = {at.x - q.pivot.x * sz.x, at.y - q.pivot.y * sz.y, sz.x, sz.y};
    q.rotation = transform().rotation();
    q.color = color;
    out.Add(q);
}


}  // namespace engine
