/*
 * Drives one reusable panel through show, press and close. ShowLocalized stores the terms and
 * actions and arms awaitsPress_; Press disarms it, runs the chosen action and then closes the
 * panel. The pop-in and the shrink share tween_, so each kills the running one before it starts.
 */
#include "core/dialog_box.h"

#include "core/localization_helper.h"
#include "engine/ease.h"
#include "engine/transform.h"
#include "engine/transform_tweens.h"

void DialogBox::OnRegistered() {
    if (dialogObj) dialogObj->SetActive(false);
}

void DialogBox::ShowLocalized(const std::string& titleKey, const std::string& messageKey,
                              const std::string& positiveKey, std::function<void()> onPositive,
                              const std::string& negativeKey, std::function<void()> onNegative) {
    titleKey_ = titleKey;
    messageKey_ = messageKey;
    positiveKey_ = positiveKey;
    negativeKey_ = negativeKey;
    onPositiveCallback_ = std::move(onPositive);
    onNegativeCallback_ = std::move(onNegative);
    RefreshLocalization();

    if (positiveButton) {
        // Clearing first keeps repeated shows from stacking listeners on the same button.
        positiveButton->onClick.RemoveAllListeners();
        positiveButton->onClick.AddListener([this] { Press(onPositiveCallback_); });
    }
    if (negativeButton) {
        negativeButton->onClick.RemoveAllListeners();
        negativeButton->onClick.AddListener([this] { Press(onNegativeCallback_); });
    }
    // Set before the panel check, so even without a panel Cancel still runs the negative action.
    awaitsPress_ = true;
    if (!dialogObj) return;
    // A show during a close takes over the panel: the old shrink must not hide it.
    KillTween();
    auto& t = dialogObj->transform();
    // An interrupted shrink can leave the panel at some scale between 0 and 1, so each pop-in
    // restarts from zero.
    t.SetLocalScale({0, 0, 0});
    dialogObj->SetActive(true);
    tween_ = engine::TransformTweens::Scale(t, 1.0f, kShowSeconds).SetEase(engine::Ease::OutBack);
    tween_.SetLink(*dialogObj);
}

void DialogBox::RefreshLocalization() {
    auto set = [](engine::Ref<engine::Text>& label, const std::string& key) {
        if (label) label->SetText(LocalizationHelper::GetLocalizedText(key));
    };
    set(titleText, titleKey_);
    set(messageText, messageKey_);
    set(positiveButtonText, positiveKey_);
    set(negativeButtonText, negativeKey_);
}

void DialogBox::Press(const std::function<void()>& action) {
    // A second press while the panel shrinks would run the action twice.
    if (!awaitsPress_) return;
    // Cleared before the action runs, so true afterwards means the action called ShowLocalized:
    // the flag goes true, false, true and Close is skipped.
    awaitsPress_ = false;
    // The action may show the dialog again; run a copy, then close only if it did not.
    const auto run = action;
    if (run) run();
    if (!awaitsPress_) Close();
}

void DialogBox::Close() {
    // A direct Close also drops later presses, and neither action runs.
    awaitsPress_ = false;
    if (!dialogObj) return;
    KillTween();
    engine::GameObject* panel = dialogObj.Get();
    tween_ = engine::TransformTweens::Scale(panel->transform(), 0.0f, kCloseSeconds)
                 .SetEase(engine::Ease::InBack)
                 .OnComplete([panel] { panel->SetActive(false); });
    tween_.SetLink(*panel);
}

void DialogBox::KillTween() {
    if (tween_.IsActive()) tween_.Kill();
}
