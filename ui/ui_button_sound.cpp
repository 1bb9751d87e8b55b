/*
 * Plays a button's hover and click sounds and toggles its decorations from pointer events.
 * Entering and clicking first check that the button takes input.
 */
#include "ui/ui_button_sound.h"

#include "core/sound_manager.h"
#include "engine/ui/selectable.h"

namespace {

void PlayOneShot(const char* name) {
    if (SoundManager::Instance) SoundManager::Instance->PlayOneShot(name);
}

}  // namespace

void UIButtonSound::Awake() {
    ShowDecorations(false);
}

void UIButtonSound::OnDisable() {
    ShowDecorations(false);
}

void UIButtonSound::OnPointerEnter(engine::PointerEventData&) {
    if (!engine::Selectable::TakesInputAt(gameObject())) return;
    if (playOnHover) PlayOneShot("ButtonHover");
    ShowDecorations(true);
}

void UIButtonSound::OnPointerExit(engine::PointerEventData&) {
    // No input check here: a button that stopped taking input while hovered must still lose its
    // decorations.
    ShowDecorations(false);
}

void UIButtonSound::OnPointerClick(engine::PointerEventData&) {
    if (!engine::Selectable::TakesInputAt(gameObject())) return;
    PlayOneShot("ButtonClick");
    // They stay hidden until the pointer enters again.
    ShowDecorations(false);
}

void UIButtonSound::ShowDecorations(bool shown) {
    for (const auto& g : showOnHover)
        if (g) g->SetActive(shown);
}
