#pragma once
#include "engine/component.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class RadioButtonGroup;

// One tab of a row of tabs: shows the page of its number when selected, and
// is drawn wider with a larger label then, growing and shrinking linearly.
class RadioButton : public engine::Component {
public:
    // Set in the scene.
    int buttonNumber = 0;
    float deselectedWidth = 200;
    float selectedWidth = 275;
    float animationDuration = 0.1f;
    float deselectedFontSize = 36;
    float selectedFontSize = 42;

    // Set by the group.
    engine::Ref<RadioButtonGroup> group;
    // Taken at creation; the label may be absent.
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> textComponent;

    void Initialize(RadioButtonGroup& grp);
    // Bound to the tab's own button: asks the group to select this tab.
    void OnClick();
    // Called by the group.
    void Select();
    void Deselect();

protected:
    void Awake() override;

private:
    void AnimateTo(float width, float fontSize);
    void StopAnimations();

    engine::Tween widthTween_, fontTween_;
    float fontSize_ = 0;  // the label's size as animated, before rounding
};
