#include "core/full_screen_key.h"

#include "core/const_keys.h"
#include "engine/input.h"
#include "engine/save_store.h"

void FullScreenKey::Toggle() {
    auto& store = engine::SaveStore::Default();
    // The player's choice, not the screen's state: a window kept windowed
    // (a tool, a display without a window manager) still flips the choice.
    const bool fullScreen = !store.LoadBool(ConstKeys::FULLSCREEN, true);
    engine::Screen::SetFullScreen(fullScreen);
    store.Save(ConstKeys::FULLSCREEN, fullScreen);
    ++switches_;
}

void FullScreenKey::Update() {
    using engine::Input;
    using engine::Key;
    if (Input::GetKeyDown(Key::F11) || (Input::GetKeyDown(Key::Return) && Input::GetKey(Key::Alt)))
        Toggle();
}
