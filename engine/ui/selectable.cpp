/*
 * Tracks whether the pointer is over a control or pressed on it, and fades the target graphic's
 * tint to match. Pointer events only change inside_ and down_; Update derives the state each frame
 * through ApplyState, which starts a fade when the target colour changes, and then advances that
 * fade.
 */
#include "engine/ui/selectable.h"

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(gameObject());
}

bool Selectable::TakesInputAt(const GameObject& object) {
    auto* control = object.GetComponent<Selectable>();
    return !control || control->IsInteractable();
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    // A press that slides off the control stops showing as Pressed, but down_ stays set, so coming
    // back before the release shows it again.
    if (down_ && inside_) return State::Pressed;
    if (inside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) down_ = true;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::Start() {
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
    ApplyState(true);
}

void Selectable::OnEnable() {
    ApplyState(true);
}

void Selectable::OnDisable() {
    inside_ = down_ = false;
    if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint)
        g->SetTint({1, 1, 1, 1});
    applied_ = false;
}

void Selectable::ApplyState(bool instant) {
    if (transition != Transition::ColorTint) return;
    Color target = colors.normalColor;
    switch (currentState()) {
        case State::Highlighted:
            target = colors.highlightedColor;
            break;
        case State::Pressed:
            target = colors.pressedColor;
            break;
        case State::Disabled:
            target = colors.disabledColor;
            break;
        case State::Normal:
            break;
    }
    target = target * colors.colorMultiplier;
    // Without this return, each Update would start the running fade over from the current tint.
    if (applied_ && target == to_ && !instant) return;
    Graphic* g = targetGraphic.Get();
    // Starting from the tint now shown avoids a jump when the state changes in the middle of a
    // fade.
    from_ = instant || !g ? target : g->tint();
    to_ = target;
    // A duration of zero or less finishes the fade here, so Update returns before dividing by it.
    fade_ = instant || colors.fadeDuration <= 0 ? 1 : 0;
    applied_ = true;
    if (g && fade_ >= 1) g->SetTint(to_);
}

void Selectable::Update() {
    ApplyState(false);
    if (fade_ >= 1) return;
    fade_ = Clamp01(fade_ + Time::unscaledDeltaTime() / colors.fadeDuration);
    if (Graphic* g = targetGraphic.Get()) g->SetTint(from_ + (to_ - from_) * fade_);
}

}  // namespace engine
