/*
 * Refuse hands over to the scene's instance, where Show places the panel, sets its text, starts
 * the countdown and shakes the refused element. Update counts left_ down and hides the panel at
 * zero, or earlier when the screen under it closes. covered_ is the label hidden at the moment;
 * Place and Hide both show it again before they let go of it.
 */
#include "ui/refusal_notice.h"

#include "core/localization_helper.h"
#include "engine/time.h"
#include "engine/transform_tweens.h"

void RefusalNotice::Refuse(engine::GameObject* refused, const std::string& term) {
    if (Instance) Instance->Show(refused, term);
}

bool RefusalNotice::IsShowing() const {
    return panel && panel->activeSelf();
}

void RefusalNotice::Start() {
    if (!panel) return;
    auto& rt = engine::RectTransform::Of(*panel);
    // Must be read while the panel is still at its own spot, as Place overwrites these values with
    // a label's box.
    homeParent_ = panel->transform().parent();
    homeAnchorMin_ = rt.anchorMin;
    homeAnchorMax_ = rt.anchorMax;
    homePivot_ = rt.pivot;
    homeSize_ = rt.sizeDelta;
    homePosition_ = rt.anchoredPosition();
    panel->SetActive(false);
}

void RefusalNotice::Place() {
    if (!panel) return;
    // The label of an earlier notice comes back first, since another screen may be open by now and
    // a different label be covered.
    if (covered_) covered_->SetActive(true);
    covered_ = nullptr;
    engine::GameObject* label = nullptr;
    for (const auto& p : places)
        if (p.screen && p.label && p.screen->activeInHierarchy()) {
            label = p.label.Get();
            break;
        }
    auto& rt = engine::RectTransform::Of(*panel);
    if (label) {
        // In the label's stead: its box, drawn where it is drawn.
        auto& box = engine::RectTransform::Of(*label);
        panel->transform().SetParent(label->transform().parent());
        // Directly after the label, so siblings that draw over the label also draw over the panel.
        panel->transform().SetSiblingIndex(label->transform().GetSiblingIndex() + 1);
        rt.anchorMin = box.anchorMin;
        rt.anchorMax = box.anchorMax;
        rt.pivot = box.pivot;
        rt.sizeDelta = box.sizeDelta;
        rt.SetAnchoredPosition(box.anchoredPosition());
        label->SetActive(false);
        covered_ = label;
        return;
    }
    // The parent goes first, as the anchors and position set below are relative to it.
    panel->transform().SetParent(homeParent_);
    panel->transform().SetAsLastSibling();
    rt.anchorMin = homeAnchorMin_;
    rt.anchorMax = homeAnchorMax_;
    rt.pivot = homePivot_;
    rt.sizeDelta = homeSize_;
    rt.SetAnchoredPosition(homePosition_);
}

void RefusalNotice::Show(engine::GameObject* refused, const std::string& term) {
    Place();
    if (line) line->SetText(LocalizationHelper::GetLocalizedText(term));
    if (panel) panel->SetActive(true);
    // A refusal during the countdown starts the full time over; it does not add to what is left.
    left_ = kShowSeconds;
    // A shake still running ends at its start first, so repeated refusals never walk it away.
    if (shake_.IsActive()) shake_.Complete();
    if (refused)
        shake_ = engine::TransformTweens::PunchPosition(refused->transform(), {kShakeWidth, 0, 0},
                                                        kShakeSeconds, 12, 0.5f);
}

void RefusalNotice::Hide() {
    if (panel) panel->SetActive(false);
    if (covered_) covered_->SetActive(true);
    covered_ = nullptr;
}

void RefusalNotice::Update() {
    if (left_ <= 0) return;
    // Unscaled time keeps the notice equally long when the game is slowed or paused.
    left_ -= engine::Time::unscaledDeltaTime();
    // The screen it showed over closed: its label is back for the next opening.
    const bool screenGone = covered_ && !covered_->transform().parent()->gameObject().activeInHierarchy();
    // The test above asks the label's parent, because the label itself is inactive while covered.
    if (left_ <= 0 || screenGone) {
        left_ = 0;
        Hide();
    }
}
