#include "ui/button_hover_feedback.h"

#include "core/sound_manager.h"
#include "engine/ease.h"
#include "engine/game_object.h"
#include "engine/haptics.h"
#include "engine/transform.h"
#include "engine/ui/selectable.h"

void ButtonHoverFeedback::Awake() {
    originalScale = transform().localScale();
}

void ButtonHoverFeedback::OnDisable() {
    currentTween.Kill();
    transform().SetLocalScale(originalScale);
}

void ButtonHoverFeedback::OnPointerEnter(engine::PointerEventData&) {
    if (!engine::Selectable::TakesInputAt(gameObject())) return;
    // The screen's own animation of the button (one shrinking it away) wins.
    if (engine::Tweens::IsTweening(&transform())) return;
    ScaleTo({hoverScale, hoverScale, hoverScale});
}

void ButtonHoverFeedback::OnPointerExit(engine::PointerEventData&) {
    // Back to the whole resting scale, not one axis of it, so a button at rest
    // out of proportion keeps its shape.
    ScaleTo(originalScale);
}

void ButtonHoverFeedback::OnPointerClick(engine::PointerEventData&) {
    if (clickSoundName.empty() || !engine::Selectable::TakesInputAt(gameObject())) return;
    engine::Haptics::Play(engine::HapticPreset::Selection);
    if (SoundManager::Instance) SoundManager::Instance->Play(clickSoundName);
}

void ButtonHoverFeedback::ScaleTo(engine::Vec3 scale) {
    // Stopped where it stands, so the next one starts from the scale reached.
    if (currentTween.IsActive()) currentTween.Kill();
    engine::Transform* t = &transform();
    // Not targeted at the transform, so the screen's own tweens of it stay
    // apart from this one.
    currentTween =
        engine::Tweens::To([t] { return t->localScale(); },
                           [t](engine::Vec3 v) { t->SetLocalScale(v); }, scale, scaleDuration)
            .SetEase(engine::Ease::OutBack)
            .SetUpdate(true)
            .SetLink(gameObject());
}
