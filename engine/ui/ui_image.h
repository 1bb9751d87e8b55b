#pragma once
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/i_layout_element.h"

namespace engine {

// A picture in an element's rectangle: a sprite (by name, or a pointer, which
// wins when set) tinted by `color`, or a plain rectangle of `color` without
// one. Filled shows the first fillAmount of the picture along the fill axis.
// (Named apart from engine::Image, the pixel buffer of engine/render.)
class UiImage : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };
    // Where the fill starts: for Horizontal 0 = left, 1 = right; for
    // Vertical 0 = bottom, 1 = top.
    enum class FillOrigin { Start = 0, End = 1 };

    std::string spriteName;
    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    float fillAmount = 1;
    // Keep the sprite's shape, fitted in the rectangle about the pivot.
    bool preserveAspect = false;

    void SetSprite(const std::string& name) {
        spriteName = name;
        sprite = nullptr;
    }
    void SetSprite(const Sprite* s) { sprite = s; }
    // The sprite drawn: the pointer, else the named one (the fallback picture
    // when missing), else null.
    const Sprite* CurrentSprite();
    // Sizes the rectangle to the sprite's pixels (100 per world unit).
    void SetNativeSize();

    // The part of the rectangle drawn, in local units, and its texture pixels.
    Rect DrawnRect(Rect* source = nullptr);

    float preferredSize(int axis) const override;
    void AddLayoutInputs(LayoutInputs& in) const override;
    void Populate(UiDrawContext& ctx) override;
};

}  // namespace engine
