/*
 * Builds the settings overlay: a holder with the SettingsMenu on it, and below that a panel with a
 * backdrop, a window of rows and the exit buttons. Each control in use is made, wired to a setter
 * of the menu and stored in the menu's field, so changes go from control to menu and the menu can
 * reach its controls. Whether a resume callback was given decides the button layout and what
 * Escape does.
 */
#include "scenes/settings_panel.h"

#include <string>

#include "core/escape_closer.h"
#include "core/localization_helper.h"
#include "core/style.h"
#include "engine/audio/audio_mixer.h"
#include "engine/game_object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "run/settings_menu.h"
#include "scenes/ui_builder.h"

namespace scenes {

using namespace ui_builder;

namespace {

// Measured from the row's centre. A control covers -70 to 410 and the caption -450 to -90, so a
// caption has 360 before it comes near the control.
constexpr float kRowWidth = 900, kRowHeight = 84, kControlX = 170, kControlWidth = 480;

// A caption on the left of a row; the control goes to its right.
engine::Transform& MakeRow(engine::Transform& parent, const char* name, const char* caption,
                           float y) {
    // Hung by its top edge, so `y` is where the row's top lies below the window's top. Rows 84
    // high at a step of 100 leave 16 between them.
    auto& row = MakeRect(parent, name, At({0.5f, 1}, {0, y}, {kRowWidth, kRowHeight}, {0.5f, 1}));
    MakeText(row.transform(), "Caption", At({0, 0.5f}, {0, 0}, {360, kRowHeight}, {0, 0.5f}),
             Term(caption), style::kTextBody, style::kText, engine::TextAnchor::MiddleLeft);
    return row.transform();
}

// A volume in decibels, from silence up to full.
engine::Slider& MakeVolumeSlider(engine::Transform& row) {
    auto& slider = MakeSlider(row, "Slider", At({0.5f, 0.5f}, {kControlX, 0}, {kControlWidth, 28}),
                              /*fill=*/true, At({0, 0.5f}, {0, 0}, {56, 56}));
    // The slider's value is the level in decibels itself and goes to the setter unconverted. The
    // range is set before a listener is attached, so setting it up changes no volume.
    slider.minValue = engine::AudioMixer::kSilentDb;
    slider.maxValue = 0;
    return slider;
}

engine::Toggle& MakeToggle(engine::Transform& row) {
    // The box is 68 wide and its centre is 170 - 240 + 34 = -36, so its left edge falls at -70, in
    // line with the sliders and dropdowns.
    auto& box = MakeImage(row, "Toggle",
                          At({0.5f, 0.5f}, {kControlX - kControlWidth / 2 + 34, 0}, {68, 68}),
                          "panel_light");
    auto& toggle = box.gameObject().AddComponent<engine::Toggle>();
    auto& check =
        MakeImage(box.transform(), "Check", At({0.5f, 0.5f}, {0, 0}, {48, 48}), "", style::kAccent);
    // Clicks on the check mark pass to the box behind it, which carries the toggle.
    check.raycastTarget = false;
    toggle.graphic = &check;
    return toggle;
}

// The options are not filled in here; the list starts without entries from this function.
engine::Dropdown& MakeDropdown(engine::Transform& row, const char* name, float x, float width) {
    auto& box = MakeImage(row, name, At({0.5f, 0.5f}, {x, 0}, {width, 72}), "panel_light");
    auto& dropdown = box.gameObject().AddComponent<engine::Dropdown>();
    dropdown.captionText = &MakeText(box.transform(), "Label", Fill(), "", style::kTextBody,
                                     style::kTextDark, engine::TextAnchor::MiddleCenter, true);
    dropdown.captionText->raycastTarget = false;
    dropdown.listColor = style::kPanelLight;
    dropdown.itemColor = style::kPanelLight;
    dropdown.itemTextColor = style::kTextDark;
    return dropdown;
}

}  // namespace

SettingsMenu& AddSettingsPanel(engine::Transform& canvasRoot, SettingsPanelUse use) {
    auto& holder = MakeRect(canvasRoot, "SettingsMenu", Fill());
    auto& menu = holder.AddComponent<SettingsMenu>();
    auto& panel = MakeRect(holder.transform(), "Panel", Fill());
    MakeBackdrop(panel.transform(), "Dim");
    auto& window = MakeWindow(panel.transform(), "Window", At({0.5f, 0.5f}, {0, 0}, {1040, 760}),
                              style::kAccent);
    auto& w = window.transform();
    MakeText(w, "Title", At({0.5f, 1}, {0, -70}, {900, 80}), Term("settings_title"),
             style::kTextHeading, style::kText, engine::TextAnchor::MiddleCenter, true);

    // A plain pointer is enough here: the controls that hold it are descendants of the menu's own
    // object and go when it goes.
    SettingsMenu* target = &menu;
    auto& fullScreen = MakeToggle(MakeRow(w, "FullScreenRow", "settings_fullscreen", -150));
    fullScreen.onValueChanged.AddListener([target](bool on) { target->SetFullScreen(on); });
    menu.fullScreenToggle = &fullScreen;
    auto& music = MakeVolumeSlider(MakeRow(w, "MusicRow", "settings_music", -250));
    music.onValueChanged.AddListener([target](float db) { target->SetMusicVolume(db); });
    menu.musicSlider = &music;
    auto& sound = MakeVolumeSlider(MakeRow(w, "SoundRow", "settings_sound", -350));
    sound.onValueChanged.AddListener([target](float db) { target->SetSoundVolume(db); });
    menu.soundSlider = &sound;
    // Kept in a variable because two dropdowns share this row at the same place and size. The
    // later one would cover the language if it were left showing.
    auto& languageRow = MakeRow(w, "LanguageRow", "settings_language", -450);
    auto& language = MakeDropdown(languageRow, "LanguageDropdown", kControlX, kControlWidth);
    language.onValueChanged.AddListener([target](int index) { target->SetLanguage(index); });
    if (use.languageFixed) language.interactable = false;
    menu.languageDropdown = &language;
    // Nothing fills the resolution list; the menu hides it.
    menu.resolutionDropdown =
        &MakeDropdown(languageRow, "ResolutionDropdown", kControlX, kControlWidth);

    // Resume first, where the eye starts; the exits after it.
    const bool resume = static_cast<bool>(use.onResume);
    // With Resume, three buttons 300 wide stand at -320, 0 and 320, 20 apart. Without it, two of
    // 400 stand at -230 and 230, 60 apart. Both sets fit the window's 1040.
    const float width = resume ? 300 : 400, step = resume ? 320 : 460;
    float x = resume ? -step : -step / 2;
    if (resume) {
        MakeButton(w, "ResumeButton", At({0.5f, 0}, {x, 80}, {width, style::kButtonHeight}),
                   Term("btn_resume"), use.onResume);
        // Moves on by one place, so the two exits below use the same sums in both layouts.
        x += step;
    }
    MakeButton(w, "MainMenuButton", At({0.5f, 0}, {x, 80}, {width, style::kButtonHeight}),
               Term("btn_main_menu"), [target] { target->MainMenu(); });
    MakeButton(w, "ExitButton", At({0.5f, 0}, {x + step, 80}, {width, style::kButtonHeight}),
               Term("btn_quit"), [target] { target->ExitToDesktop(); });
    // Sits on the panel and not on the holder, so it is switched on and off together with what it
    // closes.
    auto& closer = panel.AddComponent<EscapeCloser>();
    if (resume) closer.onEscape = use.onResume;
    menu.panel = &panel;
    return menu;
}

}  // namespace scenes
