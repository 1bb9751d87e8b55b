/*
 * Holds an on/off state and carries each change through the group, the graphic and the listeners,
 * in that order. Clicks and both public setters end in Set. Group membership follows the enabled
 * state, so a toggle given a group while inactive registers later, in OnEnable.
 */
#include "engine/ui/toggle.h"

#include "engine/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.Get();
    // The group keeps one on unless it allows none.
    if (!on && g && isActiveAndEnabled() && !g->allowSwitchOff && !g->AnyTogglesOnBut(*this))
        return;
    // Must change before the group is told: NotifyToggleOn switches the others off, and they may
    // go off only because AnyTogglesOnBut finds this one already on. Those others report their
    // change even when this one is set without notifying.
    isOn_ = on;
    if (on && g && isActiveAndEnabled()) g->NotifyToggleOn(*this);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* gr = graphic.Get()) gr->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_.Get() == g) return;
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
    group_ = g;
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(*this);
        if (isOn_) g->NotifyToggleOn(*this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(*this);
        if (isOn_) g->NotifyToggleOn(*this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
}

}  // namespace engine
