/*
 * Turns a Placement into UI objects, each helper building on a simpler one: MakeRect creates and
 * places the object, MakeImage and MakeText add a graphic to it, and the button, slider, backdrop
 * and window are put together from those. Elements draw in the order they are made, so a helper
 * that layers several makes the rearmost first. Helpers return references to parts that belong to
 * the scene's objects, which callers go on to adjust.
 */
#include "scenes/ui_builder.h"

#include "core/localization_helper.h"
#include "core/style.h"
#include "ui/button_hover_feedback.h"
#include "ui/ui_button_sound.h"

namespace ui_builder {

std::string Term(const std::string& key) {
    return LocalizationHelper::GetLocalizedText(key);
}

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

// With the anchors on opposite corners, the size is a difference from the parent's: zero means
// exactly as large, at any parent size. Callers inset the result with SetOffsetMin and, in
// negative numbers, SetOffsetMax.
Placement Fill() {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}

// Both anchors are the same point, so the size is the plain width and height and does not follow
// the parent's.
Placement At(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    return {anchor, anchor, pivot, position, size};
}

engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder) {
    auto& g = GameObject::Create(name);
    RectTransform::Of(g);
    auto& canvas = g.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

void Place(RectTransform& rt, const Placement& p) {
    rt.anchorMin = p.anchorMin;
    rt.anchorMax = p.anchorMax;
    rt.pivot = p.pivot;
    rt.sizeDelta = p.size;
    rt.SetAnchoredPosition(p.position);
}

GameObject& MakeRect(engine::Transform& parent, const std::string& name, const Placement& p) {
    auto& g = GameObject::Create(name, &parent);
    Place(RectTransform::Of(g), p);
    return g;
}

engine::UiImage& MakeImage(engine::Transform& parent, const std::string& name, const Placement& p,
                           const std::string& sprite, engine::Color color) {
    auto& img = MakeRect(parent, name, p).AddComponent<engine::UiImage>();
    // With an empty name no sprite is set, and the image serves as a plain area of `color`, as for
    // window bodies and backdrops.
    if (!sprite.empty()) img.SetSprite(sprite);
    img.color = color;
    return img;
}

engine::Text& MakeText(engine::Transform& parent, const std::string& name, const Placement& p,
                       const std::string& text, int fontSize, engine::Color color,
                       engine::TextAnchor alignment, bool bold) {
    auto& t = MakeRect(parent, name, p).AddComponent<engine::Text>();
    t.SetText(text);
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = alignment;
    // Otherwise a caption lying over its button would catch the pointer in the button's place.
    t.raycastTarget = false;
    if (bold) t.font = style::kFontBold;
    return t;
}

void AddButtonFeedback(GameObject& button, bool marks) {
    auto& sound = button.AddComponent<UIButtonSound>();
    button.AddComponent<ButtonHoverFeedback>();
    if (!marks) return;
    // Just outside the left and right edges, clear of a neighbour 40 units away.
    constexpr float kMark = 34, kGap = 6;
    // `side` is the anchor and 1 - `side` the pivot, so a mark faces the button with its inner
    // edge. The left one covers 6 to 40 units outside the left edge, and the right one mirrors it.
    for (float side : {0.0f, 1.0f}) {
        auto& mark = MakeImage(
            button.transform(), side == 0 ? "HoverMarkLeft" : "HoverMarkRight",
            At({side, 0.5f}, {side == 0 ? -kGap : kGap, 0}, {kMark, kMark}, {1 - side, 0.5f}),
            "hover_mark");
        // Marks lie outside the button, so they must not widen the area that counts as hovering.
        mark.raycastTarget = false;
        mark.gameObject().SetActive(false);
        sound.showOnHover.emplace_back(mark.gameObject());
    }
}

engine::Button& MakeButton(engine::Transform& parent, const std::string& name, const Placement& p,
                           const std::string& caption, std::function<void()> onClick) {
    auto& img = MakeImage(parent, name, p, "button", style::kAccent);
    // The caption first: screens find it as the button's first child.
    MakeText(img.transform(), "Caption", Fill(), caption, style::kTextBody, style::kTextDark,
             engine::TextAnchor::MiddleCenter, true);
    // Gems beside a bar; a tile (taller than a bar) only grows.
    AddButtonFeedback(img.gameObject(), p.size.y <= style::kButtonHeight);
    auto& button = img.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = &img;
    if (onClick) button.onClick.AddListener(std::move(onClick));
    return button;
}

engine::Slider& MakeSlider(engine::Transform& parent, const std::string& name, const Placement& p,
                           bool fill, std::optional<Placement> handle) {
    auto& track = MakeImage(parent, name, p, "slider_back");
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    if (fill) {
        auto& bar = MakeImage(track.transform(), "Fill", Fill(), "slider_fill", style::kAccent);
        bar.raycastTarget = false;
        // Without `fill` this pointer is left as the slider sets it, and likewise `handleRect`
        // without a handle.
        slider.fillRect = &engine::RectTransform::Of(bar.gameObject());
    }
    if (handle) {
        auto& area = MakeRect(track.transform(), "HandleArea", Fill());
        auto& knob = MakeImage(area.transform(), "Handle", *handle, "slider_handle");
        slider.handleRect = &engine::RectTransform::Of(knob.gameObject());
    }
    return slider;
}

engine::UiImage& MakeBackdrop(engine::Transform& parent, const std::string& name, float alpha) {
    auto& img = MakeImage(parent, name, Fill(), "", style::Hex(0x05060C, alpha));
    // It covers only what was made before it, so a screen's own content has to be added
    // afterwards.
    img.raycastTarget = true;
    return img;
}

GameObject& MakeWindow(engine::Transform& parent, const std::string& name, const Placement& p,
                       engine::Color accent) {
    // Drawn back to front as siblings: children always draw over their parent.
    auto& window = MakeRect(parent, name, p);
    auto& shadow = MakeImage(window.transform(), "Shadow", Fill(), "", style::kShadow);
    // Lit from the top: the shadow falls below and a little to the right.
    shadow.rectTransform().SetOffsetMin({style::kShadowOffset, -3 * style::kShadowOffset});
    // The same shift on both corners moves the shadow without changing its size.
    shadow.rectTransform().SetOffsetMax({style::kShadowOffset, -3 * style::kShadowOffset});
    shadow.raycastTarget = false;
    MakeImage(window.transform(), "Border", Fill(), "", style::kPanelBorder);
    auto& body = MakeImage(window.transform(), "Body", Fill(), "", style::kPanel);
    body.rectTransform().SetOffsetMin({style::kBorderWidth, style::kBorderWidth});
    body.rectTransform().SetOffsetMax({-style::kBorderWidth, -style::kBorderWidth});
    body.raycastTarget = false;
    auto& line = MakeImage(window.transform(), "Accent", Fill(), "", accent);
    // Raising the lower anchor to the top edge makes both offsets count from there: a strip 8
    // units high just under the border. With the anchor left at the bottom it would cover the
    // whole body.
    line.rectTransform().anchorMin = {0, 1};
    line.rectTransform().SetOffsetMin({style::kBorderWidth, -style::kBorderWidth - 8});
    line.rectTransform().SetOffsetMax({-style::kBorderWidth, -style::kBorderWidth});
    line.raycastTarget = false;
    return window;
}

}  // namespace ui_builder
