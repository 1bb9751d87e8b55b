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
    return rt.rect().Contains(rt.transform().InverseTransformPoint(world).xy());
}

}  // namespace engine
