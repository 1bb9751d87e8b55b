#pragma once
#include "engine/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off control: a click flips it (within its group's rule), the
// `graphic` (a check mark) shows while it is on, and onValueChanged reports
// each change.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData&) override;

protected:
    void OnEnable() override;
    // Again at the first frame: the check mark may be set after creation.
    void Start() override {
        Selectable::Start();
        ShowGraphic();
    }
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
