#pragma once
#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/singleton.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

// A yes/no dialog over any screen: a title, a message and two buttons, each
// given as a text term, and the caller's action for each button. Pops in with
// a scale tween and shrinks away after a press. Survives scene loads.
class DialogBox : public engine::PersistentSingleton<DialogBox> {
public:
    // Set in the scene.
    engine::Ref<engine::GameObject> dialogObj;
    engine::Ref<engine::Text> titleText, messageText;
    engine::Ref<engine::Text> positiveButtonText, negativeButtonText;
    engine::Ref<engine::Button> positiveButton, negativeButton;

    static constexpr float kShowSeconds = 0.3f;
    static constexpr float kCloseSeconds = 0.2f;

    // Shows the dialog with these terms; either action may be empty. Only the
    // first press after a show runs an action.
    void ShowLocalized(const std::string& titleKey, const std::string& messageKey,
                       const std::string& positiveKey, std::function<void()> onPositive,
                       const std::string& negativeKey, std::function<void()> onNegative);
    // Looks the four terms up again (after a change of language).
    void RefreshLocalization();
    // Shrinks the dialog and hides it.
    void Close();
    // As a press of the negative button (Escape).
    void Cancel() { Press(onNegativeCallback_); }

    // Between a show and the next press.
    bool AwaitsPress() const { return awaitsPress_; }

protected:
    void OnRegistered() override;

private:
    void Press(const std::function<void()>& action);
    void KillTween();

    std::string titleKey_, messageKey_, positiveKey_, negativeKey_;
    std::function<void()> onPositiveCallback_, onNegativeCallback_;
    engine::Tween tween_;
    bool awaitsPress_ = false;
};
