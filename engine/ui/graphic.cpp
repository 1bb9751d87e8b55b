#include "engine/ui/graphic.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    if (!rect_) rect_ = &RectTransform::Of(gameObject());
    return *rect_;
}

Canvas* Graphic::canvas() const {
    return rectTransform().canvas();
}

Color Graphic::DrawColor(const UiDrawContext& ctx) const {
    Color c = Multiply(Multiply(color, tint_), ctx.tint);
    c.a *= ctx.alpha;
    return c;
}

bool Graphic::HitTest(Vec3 world) const {
    const RectTransform& rt = rectTransform();
    // Shrunk to nothing (a bought card landed), it covers no point: the inverse
    // would put every point at its centre and it would take every click.
    const Vec3 scale = rt.transform().lossyScale();
    if (scale.x == 0 || scale.y == 0) return false;
    return rt.rect().Contains(rt.transform().InverseTransformPoint(world).xy());
}

}  // namespace engine
