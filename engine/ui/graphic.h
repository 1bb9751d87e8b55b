#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_context.h"

namespace engine {

class Canvas;
// Something a canvas draws in its element's rectangle, and that the pointer
// can hit when raycastTarget is set.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    Canvas* canvas() const;

    // Colour laid over `color` by a control's state (the tint transition).
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // color x tint x the groups' alpha.
    Color DrawColor(const UiDrawContext& ctx) const;

    // Emits this graphic's draw commands.
    virtual void Populate(UiDrawContext& ctx) = 0;
    // Whether a point of its canvas's world space (screen pixels under an
    // overlay canvas) is on it; the rectangle by default.
    virtual bool HitTest(Vec3 world) const;

private:
    Color tint_{1, 1, 1, 1};
    mutable Ref<RectTransform> rect_;
};

}  // namespace engine
