/*
 * Holds a clamped value and shows it through the anchors of the fill and handle rectangles.
 * Presses and drags become a share of the track and reach Set, which limits, compares, stores and
 * reports the value. Update places the visuals again each frame, so edits to public fields such as
 * maxValue show without a setter call.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace engine {

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    // The limits are put in order first because std::clamp requires the low bound not to exceed
    // the high one.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    // An unchanged value raises no event, so a listener that sets the same value again ends here.
    // The new value is stored before Invoke, so listeners reading value() see it.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    float n = normalizedValue();
    auto along = [vertical](Vec2& v) -> float& { return vertical ? v.y : v.x; };
    if (RectTransform* fill = fillRect.Get()) {
        // At a share of 0.3 the fill spans anchors 0 to 0.3, or 0.7 to 1 when reversed. A Filled
        // image keeps the whole span and shows the share through fillAmount.
        Vec2 lo{0, 0}, hi{1, 1};
        auto* image = fill->gameObject().GetComponent<UiImage>();
        if (image && image->type == UiImage::Type::Filled)
            image->fillAmount = n;
        else if (reverse)
            along(lo) = 1 - n;
        else
            along(hi) = n;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // Both anchors meet at one point, so the handle's length along the track comes from its
        // sizeDelta alone.
        along(lo) = along(hi) = reverse ? 1 - n : n;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::ValueAtPointer(Vec2 screen) {
    // The track is the handle's parent, else the fill's, else the slider.
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.Get()) track = h->parentRect();
    if (!track)
        if (RectTransform* f = fillRect.Get()) track = f->parentRect();
    if (!track) track = &RectTransform::Of(gameObject());
    Canvas* canvas = track->canvas();
    if (!canvas) return;
    track->SyncChain();
    Vec3 local = track->transform().InverseTransformPoint(canvas->ScreenToWorld(screen));
    Rect r = track->rect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    float len = vertical ? r.h : r.w;
    if (len <= 0) return;
    // Measured from the track's lower-left corner: on a track 200 wide with pivot 0.5, r.x is
    // -100, so local.x 50 gives 0.75, or 0.25 from right to left. Shares outside 0 to 1 are
    // clamped by SetNormalizedValue.
    float n = vertical ? (local.y - r.y) / len : (local.x - r.x) / len;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base class records the press, which the Pressed tint depends on.
    Selectable::OnPointerDown(e);
    if (isActiveAndEnabled() && IsInteractable()) ValueAtPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (isActiveAndEnabled() && IsInteractable()) ValueAtPointer(e.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::Update() {
    Selectable::Update();
    UpdateVisuals();
}

}  // namespace engine
