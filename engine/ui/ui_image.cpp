#include "engine/ui/ui_image.h"

#include "engine/game_object.h"
#include "engine/ui/layout_inputs.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Canvas units per sprite pixel, so a sprite at 100 pixels per unit shows
// pixel for pixel on a canvas of scale 1.
Vec2 NativeSize(const Sprite& s) {
    float k = s.pixelsPerUnit > 0 ? 100.0f / s.pixelsPerUnit : 1;
    return {s.source.w * k, s.source.h * k};
}

}  // namespace

const Sprite* UiImage::CurrentSprite() {
    if (sprite) return sprite;
    if (!spriteName.empty()) return SpriteLibrary::Instance().Get(spriteName);
    return nullptr;
}

void UiImage::SetNativeSize() {
    if (const Sprite* s = CurrentSprite()) {
        RectTransform& rt = rectTransform();
        rt.anchorMax = rt.anchorMin;
        rt.sizeDelta = NativeSize(*s);
    }
}

float UiImage::preferredSize(int axis) const {
    // Without the warning of a missing name: drawing gives that once.
    const Sprite* s =
        sprite ? sprite
               : (spriteName.empty() ? nullptr : SpriteLibrary::Instance().Find(spriteName));
    if (!s) return 0;
    Vec2 n = NativeSize(*s);
    return axis == 0 ? n.x : n.y;
}

Rect UiImage::DrawnRect(Rect* source) {
    Rect r = rectTransform().rect();
    const Sprite* s = CurrentSprite();
    Rect src = s ? s->source : Rect{};
    if (preserveAspect && s && s->source.w > 0 && s->source.h > 0 && r.w > 0 && r.h > 0) {
        Vec2 pivot = rectTransform().pivot;
        float aspect = s->source.w / s->source.h;
        if (r.w / r.h > aspect) {
            float w = r.h * aspect;
            r.x += (r.w - w) * pivot.x;
            r.w = w;
        } else {
            float h = r.w / aspect;
            r.y += (r.h - h) * pivot.y;
            r.h = h;
        }
    }
    if (type == Type::Filled) {
        float f = Clamp01(fillAmount);
        bool fromEnd = fillOrigin == FillOrigin::End;
        if (fillMethod == FillMethod::Horizontal) {
            float cut = r.w * (1 - f), srcCut = src.w * (1 - f);
            if (fromEnd) {
                r.x += cut;
                src.x += srcCut;
            }
            r.w -= cut;
            src.w -= srcCut;
        } else {
            // Texture rows run from the top: the lower part of the picture is
            // the far end of the source.
            float cut = r.h * (1 - f), srcCut = src.h * (1 - f);
            if (fromEnd)
                r.y += cut;
            else
                src.y += srcCut;
            r.h -= cut;
            src.h -= srcCut;
        }
    }
    if (source) *source = src;
    return r;
}

void UiImage::Populate(UiDrawContext& ctx) {
    if (type == Type::Filled && fillAmount <= 0) return;
    Rect src;
    Rect r = DrawnRect(&src);
    DrawQuad q = ctx.QuadFor(rectTransform(), r);
    if (const Sprite* s = CurrentSprite()) {
        q.texture = s->texture;
        q.source = src;
    }
    q.color = DrawColor(ctx);
    ctx.Add(q);
}

void UiImage::AddLayoutInputs(LayoutInputs& in) const {
    // The picture's size, as the layout would ask for it: a sprite loaded
    // after the name was set counts too.
    in.Add(preferredSize(0));
    in.Add(preferredSize(1));
}

}  // namespace engine
