/*
 * A click only asks the group, which answers by calling Deselect on the tab selected before and
 * Select on this one. Select switches the group's pages and starts the growing tweens, Deselect
 * the shrinking ones. Awake sets the deselected width and font size without animation, so the
 * first Select grows from there.
 */
#include "ui/radio_button.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "ui/radio_button_group.h"

namespace {

// The first label on the tab or, searched in order, its active children.
engine::Text* FirstLabel(engine::GameObject& g) {
    // Depth first: a label on the object itself wins over its children's, and an inactive child is
    // passed over with everything below it.
    if (auto* t = g.GetComponent<engine::Text>()) return t;
    for (int i = 0; i < g.transform().childCount(); ++i) {
        engine::GameObject& child = g.transform().GetChild(i)->gameObject();
        if (!child.activeSelf()) continue;
        if (auto* t = FirstLabel(child)) return t;
    }
    return nullptr;
}

}  // namespace

void RadioButton::Awake() {
    rectTransform = &engine::RectTransform::Of(gameObject());
    button = gameObject().GetComponent<engine::Button>();
    engine::Ref<RadioButton> self(*this);
    if (button)
        button->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
    textComponent = FirstLabel(gameObject());
    if (textComponent) {
        fontSize_ = deselectedFontSize;
        textComponent->fontSize = static_cast<int>(std::lround(fontSize_));
    }
    rectTransform->sizeDelta = {deselectedWidth, rectTransform->sizeDelta.y};
}

void RadioButton::Initialize(RadioButtonGroup& grp) {
    group = &grp;
}

void RadioButton::OnClick() {
    if (group) group->SelectButton(*this);
}

void RadioButton::Select() {
    if (group) {
        auto& pages = group->tutorialPages;
        // Pages match by index: with buttonNumber 1 and three pages, page 1 shows while 0 and 2
        // hide. A number without a page hides them all.
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i]) pages[i]->SetActive(static_cast<int>(i) == buttonNumber);
    }
    AnimateTo(selectedWidth, selectedFontSize);
}

void RadioButton::Deselect() {
    AnimateTo(deselectedWidth, deselectedFontSize);
}

void RadioButton::StopAnimations() {
    widthTween_.Kill();
    fontTween_.Kill();
}

void RadioButton::AnimateTo(float width, float fontSize) {
    // The running tweens end first, or a tab selected while still shrinking would have two tweens
    // writing the same values.
    StopAnimations();
    engine::RectTransform* rt = rectTransform.Get();
    if (!rt) return;
    // The height stays as it was when the animation began.
    const float height = rt->sizeDelta.y;
    // Starts from the present width, so a tab caught at 240 while shrinking grows from 240 to 275
    // without a jump.
    widthTween_ = engine::Tweens::To([rt] { return rt->sizeDelta.x; },
                                     [rt, height](float w) {
                                         rt->sizeDelta = {w, height};
                                     },
                                     width, animationDuration)
                      .SetEase(engine::Ease::Linear)
                      .SetUpdate(true)
                      .SetLink(gameObject());
    engine::Text* label = textComponent.Get();
    if (!label) return;
    fontTween_ = engine::Tweens::To([this] { return fontSize_; },
                                    [this, label](float s) {
                                        // The text takes whole sizes, so the exact one is kept
                                        // apart: 37.6 shows as 38, yet a tween that takes over
                                        // here starts from 37.6.
                                        fontSize_ = s;
                                        label->fontSize = static_cast<int>(std::lround(s));
                                    },
                                    fontSize, animationDuration)
                     .SetEase(engine::Ease::Linear)
                     .SetUpdate(true)
                     .SetLink(gameObject());
}
