#include "run/run_menu.h"

#include "core/escape_closer.h"
#include "engine/input.h"
#include "engine/time.h"
#include "run/settings_menu.h"

void RunMenu::Open() {
    if (!settings) return;
    settings->Open();
    FollowPanel();
}

void RunMenu::Resume() {
    if (settings && settings->panel) settings->panel->SetActive(false);
    FollowPanel();
}

bool RunMenu::IsOpen() const {
    return settings && settings->panel && settings->panel->activeInHierarchy();
}

void RunMenu::Update() {
    if (escapeOpens && engine::Input::GetKeyDown(engine::Key::Escape) &&
        !EscapeCloser::AnyOpen() && !(screenOpen && screenOpen())) {
        engine::Input::UseKeyDown(engine::Key::Escape);
        Open();
    }
    // Escape or a language change may have closed or reopened the panel.
    FollowPanel();
}

void RunMenu::FollowPanel() {
    if (!stopsTime) return;
    const bool open = IsOpen();
    if (open == stopped_) return;
    stopped_ = open;
    engine::Time::SetTimeScale(open ? 0.0f : 1.0f);
}

void RunMenu::OnDisable() {
    // Leaving the scene from the menu: the next scene runs at full speed.
    if (stopped_) engine::Time::SetTimeScale(1);
    stopped_ = false;
}
