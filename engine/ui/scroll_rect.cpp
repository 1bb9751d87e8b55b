/*
 * Keeps a scroll position from 0 to 1 and turns it into the content's vertical anchored position.
 * The wheel and the scrollbar both end in Apply, and SetNormalizedPosition also writes the
 * position back to the scrollbar without notifying, so the listener does not run again.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

float ScrollRect::ScrollRange() const {
    if (!content) return 0;
    const float viewport = RectTransform::Of(gameObject()).rect().h;
    return std::max(0.0f, content->rect().h - viewport);
}

void ScrollRect::SetNormalizedPosition(float t) {
    position_ = std::clamp(t, 0.0f, 1.0f);
    Apply();
    if (scrollbar) scrollbar->SetValueWithoutNotify(position_);
}

void ScrollRect::Start() {
    if (scrollbar) {
        scrollbar->minValue = 0;
        scrollbar->maxValue = 1;
        // The listener captures a Ref instead of this, and does nothing once Get() returns null.
        Ref<ScrollRect> self(this);
        scrollbar->onValueChanged.AddListener([self](float v) {
            if (ScrollRect* s = self.Get()) {
                s->position_ = std::clamp(v, 0.0f, 1.0f);
                s->Apply();
            }
        });
    }
    SetNormalizedPosition(position_);
}

void ScrollRect::Update() {
    const float notches = Input::mouseScrollDelta();
    if (notches == 0 || !content) return;
    if (!RectTransformUtility::RectangleContainsScreenPoint(RectTransform::Of(gameObject()),
                                                            Input::mousePosition()))
        return;
    // Turns canvas units into a share of the range: with a range of 640 and a wheelStep of 160,
    // one notch moves the position by 0.25. A zero range must leave before the division.
    const float range = ScrollRange();
    if (range <= 0) return;
    // A notch away from the player moves toward the top.
    SetNormalizedPosition(position_ - notches * wheelStep / range);
}

void ScrollRect::Apply() {
    if (!content) return;
    const float range = ScrollRange();
    Vec2 p = content->anchoredPosition();
    p.y = position_ * range;
    content->SetAnchoredPosition(p);
    // Nothing to scroll: no bar.
    if (scrollbar && scrollbar->gameObject().activeSelf() != (range > 0))
        scrollbar->gameObject().SetActive(range > 0);
}

}  // namespace engine
