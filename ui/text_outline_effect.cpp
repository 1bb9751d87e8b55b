/*
 * Gives the label an outline while the component is enabled and sets its width back to zero on
 * disable. Awake must find the label first; OnEnable then subscribes to the shared text event and
 * keeps the handle OnDisable needs to unsubscribe.
 */
#include "ui/text_outline_effect.h"

#include "core/style.h"
#include "engine/game_object.h"
#include "engine/log.h"

void TextOutlineEffect::Awake() {
    text = gameObject().GetComponent<engine::Text>();
}

void TextOutlineEffect::OnEnable() {
    if (text) {
        text->outlineWidth = style::kTextOutline;
        text->outlineColor = {0, 0, 0, 1};
    }
    engine::Ref<TextOutlineEffect> self(*this);
    listener_ = engine::Text::textChanged().AddListener([self](engine::Text& changed) {
        if (self) self->OnTextChanged(changed);
    });
}

void TextOutlineEffect::OnDisable() {
    engine::Text::textChanged().RemoveListener(listener_);
    listener_ = 0;
    if (text) text->outlineWidth = 0;
}

void TextOutlineEffect::OnTextChanged(engine::Text& changed) {
    // The event is shared by all labels, so changes to others are dropped here, as are empty
    // texts.
    if (&changed != text.Get() || changed.characterCount() == 0) return;
    engine::Log::Info("ApplyOutline called on " + gameObject().name());
}
