/*
 * Builds the event window once and hands its parts to an EventManager, which is created first so
 * that each widget can be stored in it as it is made. Title, picture, description and choice texts
 * start empty, and no click handlers are attached here. AddChoice makes one button per call and
 * returns the two labels through its reference parameters.
 */
#include "scenes/event_screen.h"

#include <string>

#include "core/style.h"
#include "scenes/enhancer_template.h"
#include "scenes/ui_builder.h"
#include "ui/scale_move_to_target.h"

namespace scenes {

using engine::GameObject;
using namespace ui_builder;

namespace {

constexpr float kWindowWidth = 1560;
constexpr float kWindowHeight = 960;
constexpr float kPictureSize = 420;
constexpr float kChoiceWidth = 470;
constexpr float kChoiceHeight = 230;
// Three choices and two gaps take 3 * 470 + 2 * 30 = 1470 of the window's 1560, so a wider button
// or gap soon runs over the frame.
constexpr float kChoiceGap = 30;

// A choice: its own text above, the outcome summary below it.
engine::Button& AddChoice(engine::Transform& window, int i, engine::Ref<engine::Text>& text,
                          engine::Ref<engine::Text>& outcome) {
    // Index 1 sits on the centre line, 0 and 2 lie 500 to either side. Half the height is added to
    // 60 because the position is the button's centre, which leaves its lower edge 60 above the
    // window's.
    auto& button =
        MakeButton(window, "ChoiceButton" + std::to_string(i + 1),
                   At({0.5f, 0}, {(i - 1) * (kChoiceWidth + kChoiceGap), 60 + kChoiceHeight / 2},
                      {kChoiceWidth, kChoiceHeight}),
                   "");
    auto& b = button.transform();
    // Relies on MakeButton having made the caption as the button's first child.
    auto& caption = *b.GetChild(0)->gameObject().GetComponent<engine::Text>();
    caption.autoSize = true;
    caption.fontSize = caption.fontSizeMax = style::kTextBody;
    caption.fontSizeMin = style::kTextSmall;
    auto& captionRect = engine::RectTransform::Of(caption.gameObject());
    captionRect.anchorMin = captionRect.anchorMax = {0.5f, 1};
    captionRect.sizeDelta = {kChoiceWidth - 40, 70};
    // Measured up from the button's lower edge, the caption covers 140 to 210 and the summary 52
    // to 132, so changing either box or kChoiceHeight can make them overlap.
    captionRect.SetAnchoredPosition({0, -55});
    text = &caption;
    auto& summary = MakeText(b, "OutcomeText", At({0.5f, 0}, {0, 92}, {kChoiceWidth - 40, 80}), "",
                             style::kTextSmall, style::kTextDark, engine::TextAnchor::MiddleCenter);
    summary.autoSize = true;
    summary.fontSizeMax = style::kTextSmall;
    summary.fontSizeMin = 18;
    outcome = &summary;
    return button;
}

}  // namespace

EventManager& AddEventScreen(engine::Transform& uiRoot, GameObject& inventory) {
    auto& events = GameObject::Create("EventManager").AddComponent<EventManager>();
    auto& root = MakeRect(uiRoot, "EventCanvas", Fill());
    events.eventCanvas = &root;
    // Both fields refer to the same object, so hiding either one hides the dim layer and the
    // window together.
    events.panel = &root;
    MakeBackdrop(root.transform(), "Dim", 0.85f);
    auto& window =
        MakeWindow(root.transform(), "Window",
                   At({0.5f, 0.5f}, {0, 0}, {kWindowWidth, kWindowHeight}), style::kGold);
    auto& w = window.transform();
    events.eventTitleText =
        &MakeText(w, "Title", At({0.5f, 1}, {0, -80}, {kWindowWidth - 120, 90}), "",
                  style::kTextTitle, style::kGold, engine::TextAnchor::MiddleCenter, true);

    const float middle = 110;  // the picture's and description's centre line, above the choices
    // The picture carries its own frame.
    events.eventImage = &MakeImage(
        w, "Picture", At({0, 0.5f}, {80 + kPictureSize / 2, middle}, {kPictureSize, kPictureSize}),
        "");
    events.eventImage->raycastTarget = false;

    // The picture ends at 500 and the text starts 70 further on, at 570, leaving 1560 - 570 - 80 =
    // 910 for its width.
    const float textLeft = 80 + kPictureSize + 70;
    const float textWidth = kWindowWidth - textLeft - 80;
    auto& description =
        MakeText(w, "Description", At({0, 0.5f}, {textLeft, middle}, {textWidth, 380}, {0, 0.5f}),
                 "", style::kTextBody, style::kText, engine::TextAnchor::MiddleLeft);
    description.autoSize = true;
    description.fontSizeMax = style::kTextBody + 6;
    description.fontSizeMin = style::kTextSmall;
    events.eventDescriptionText = &description;

    events.choiceButton1 = &AddChoice(w, 0, events.choiceButton1Txt, events.choiceButton1OutCome);
    events.choiceButton2 = &AddChoice(w, 1, events.choiceButton2Txt, events.choiceButton2OutCome);
    events.choiceButton3 = &AddChoice(w, 2, events.choiceButton3Txt, events.choiceButton3OutCome);

    events.healthSprite = "icon_health";
    events.healthReduceSprite = "icon_health_lost";
    events.smithSprite = "icon_smith";
    events.inventory = &inventory;
    // A won enhancer's widget, made as the map's row makes its own, flies there.
    events.enhancerTemplate = [](engine::Transform* parent) -> GameObject& {
        // EnhancerTemplate returns a maker for the given look, which is called at once with the
        // parent.
        GameObject& widget = enhancer_template::EnhancerTemplate({64, 52, 26, 20})(parent);
        widget.AddComponent<ScaleMoveToTarget>();
        return widget;
    };
    return events;
}

}  // namespace scenes
