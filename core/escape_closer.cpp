/*
 * Keeps the enabled overlays in one shared list, each stamped with a rising number, so that a
 * press of Escape closes just the highest.
 */
#include "core/escape_closer.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/input.h"

EscapeCloser* EscapeCloser::Topmost() {
    EscapeCloser* top = nullptr;
    for (EscapeCloser* c : open_)
        if (c->isActiveAndEnabled() && (!top || c->opened_ > top->opened_)) top = c;
    return top;
}

void EscapeCloser::Close() {
    if (onEscape) {
        const auto close = onEscape;  // the action may destroy this overlay
        close();
    } else {
        gameObject().SetActive(false);
    }
}

void EscapeCloser::OnEnable() {
    Forget();
    opened_ = ++openings_;
    open_.push_back(this);
}

void EscapeCloser::OnDisable() { Forget(); }

void EscapeCloser::OnDestroy() { Forget(); }

void EscapeCloser::Forget() { std::erase(open_, this); }

void EscapeCloser::LateUpdate() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape) || Topmost() != this) return;
    // Taken before closing: once this overlay is gone the one below is Topmost, and its LateUpdate
    // could close on the same press.
    engine::Input::UseKeyDown(engine::Key::Escape);
    Close();
}
