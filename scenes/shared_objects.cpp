#include "scenes/shared_objects.h"

#include "battle/screen_shake_manager.h"
#include "core/cross_fade.h"
#include "core/dialog_box.h"
#include "core/escape_closer.h"
#include "core/full_screen_key.h"
#include "core/game_instance.h"
#include "core/level_manager.h"
#include "core/localization_helper.h"
#include "core/localized_text.h"
#include "core/sound_manager.h"
#include "core/sound_table.h"
#include "core/style.h"
#include "core/time_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "scenes/info_panel.h"
#include "scenes/ui_builder.h"
#include "ui/save_notice.h"

namespace scenes {

using engine::GameObject;
using engine::Vec2;
using namespace ui_builder;

namespace {

// Canvas orders of the app-wide overlays: loading screens above the scenes, and
// the save notice above those, so it is read even while content loads.
constexpr int kLoaderCanvasOrder = 1000;
constexpr int kContentLoadingOrder = 1100;
constexpr int kSaveNoticeOrder = 1200;
// The dialog sits over every screen but under the loader, which covers it while
// the scene its action asked for loads.
constexpr int kDialogOrder = 900;

// A label of the app-wide overlays, written again after a change of language.
engine::Text& Localized(engine::Text& label, const char* term) {
    label.gameObject().AddComponent<LocalizedText>().term = term;
    return label;
}

// A progress bar: a track, and a fill the slider stretches.
engine::Slider& MakeProgressBar(engine::Transform& parent, const Placement& p) {
    auto& slider = MakeSlider(parent, "ProgressBar", p, /*fill=*/true);
    slider.interactable = false;
    slider.transition = engine::Selectable::Transition::None;  // a progress bar, not a control
    slider.SetValue(0);
    return slider;
}

// A full-screen cover with a caption and a progress bar.
GameObject& MakeLoadingScreen(engine::Transform& parent, engine::Slider** bar) {
    auto& screen = MakeImage(parent, "LoadingScreen", Fill(), "", style::kBackground);
    Localized(MakeText(screen.transform(), "Caption", At({0.5f, 0.5f}, {0, 60}, {900, 90}),
                       LocalizationHelper::GetLocalizedText("loading_txt"), style::kTextHeading,
                       style::kText, engine::TextAnchor::MiddleCenter, true),
              "loading_txt");
    *bar = &MakeProgressBar(screen.transform(), At({0.5f, 0.5f}, {0, -40}, {900, 32}));
    return screen.gameObject();
}

void AddGameInstance() {
    auto& canvas = MakeCanvas("GameInstance", kContentLoadingOrder);
    auto& gi = canvas.gameObject().AddComponent<GameInstance>();
    engine::Slider* bar = nullptr;
    auto& screen = MakeLoadingScreen(canvas.transform(), &bar);
    gi.loadingScreen = &screen;
    gi.loadingSlider = bar;
    screen.SetActive(false);
}

void AddLevelManager() {
    auto& canvas = MakeCanvas("LevelManager", kLoaderCanvasOrder);
    auto& lm = canvas.gameObject().AddComponent<LevelManager>();
    // The transitions first: the loading screen comes up once the cross-fade
    // has gone dark, so it draws over it.
    auto& container = MakeRect(canvas.transform(), "Transitions", Fill());
    lm.transitionContainer = &container;
    auto& fadeImage = MakeImage(container.transform(), "CrossFade", Fill(), "", {0, 0, 0, 1});
    auto& group = fadeImage.gameObject().AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.blocksRaycasts = false;
    fadeImage.gameObject().AddComponent<CrossFade>().crossFade = &group;

    engine::Slider* bar = nullptr;
    auto& screen = MakeLoadingScreen(canvas.transform(), &bar);
    lm.loadingScreen = &screen;
    lm.progressBar = bar;
    screen.SetActive(false);
}

// A small panel at the top of the screen; the scene below stays usable.
void AddSaveNotice() {
    auto& canvas = MakeCanvas("SaveNotice", kSaveNoticeOrder);
    auto& notice = canvas.gameObject().AddComponent<SaveNotice>();
    auto& window = MakeWindow(canvas.transform(), "Panel",
                              At({0.5f, 1}, {0, -24}, {1240, 330}, {0.5f, 1}), style::kHealth);
    auto& w = window.transform();
    Localized(MakeText(w, "Title", At({0.5f, 1}, {0, -58}, {1160, 60}),
                       LocalizationHelper::GetLocalizedText("save_notice_title"),
                       style::kTextHeading, style::kText, engine::TextAnchor::MiddleCenter, true),
              "save_notice_title");
    Localized(MakeText(w, "Body", At({0.5f, 1}, {0, -112}, {1160, 40}),
                       LocalizationHelper::GetLocalizedText("save_notice_body"), style::kTextBody,
                       style::kText),
              "save_notice_body");
    notice.reasonText = &MakeText(w, "Reason", At({0.5f, 1}, {0, -158}, {1160, 40}), "",
                                  style::kTextSmall, style::kTextDim);
    notice.folderText = &MakeText(w, "Folder", At({0.5f, 1}, {0, -198}, {1160, 40}), "",
                                  style::kTextSmall, style::kTextDim);
    // The reason and the folder come from the system: shrink a long path to fit,
    // and take no markup from it.
    for (engine::Text* inserted : {notice.reasonText.Get(), notice.folderText.Get()}) {
        inserted->richText = false;
        inserted->autoSize = true;
        inserted->fontSizeMin = 14;
        inserted->fontSizeMax = style::kTextSmall;
    }
    SaveNotice* target = &notice;
    auto& dismiss =
        MakeButton(w, "DismissButton", At({0.5f, 0}, {0, 58}, {260, style::kButtonHeight}),
                   LocalizationHelper::GetLocalizedText("btn_save_notice_ok"), [target] {
                       if (SaveNotice::Instance == target) target->Dismiss();
                   });
    Localized(*dismiss.gameObject().GetComponentInChildren<engine::Text>(), "btn_save_notice_ok");
    notice.panel = &window;
    window.SetActive(false);
}

// The yes/no dialog: a dim layer that takes the clicks meant for the screen
// behind, and a window with a title, a message and two buttons.
void AddDialogBox() {
    auto& canvas = MakeCanvas("DialogBox", kDialogOrder);
    auto& dialog = canvas.gameObject().AddComponent<DialogBox>();
    auto& panel = MakeRect(canvas.transform(), "Panel", Fill());
    MakeBackdrop(panel.transform(), "Dim");
    auto& window = MakeWindow(panel.transform(), "Window", At({0.5f, 0.5f}, {0, 0}, {1000, 480}),
                              style::kAccent);
    auto& w = window.transform();
    dialog.titleText =
        &MakeText(w, "Title", At({0.5f, 1}, {0, -78}, {900, 70}), "", style::kTextHeading,
                  style::kText, engine::TextAnchor::MiddleCenter, true);
    dialog.messageText = &MakeText(w, "Message", At({0.5f, 1}, {0, -200}, {880, 150}), "",
                                   style::kTextBody, style::kTextDim);
    auto& yes =
        MakeButton(w, "PositiveButton", At({0.5f, 0}, {-220, 80}, {360, style::kButtonHeight}), "");
    auto& no =
        MakeButton(w, "NegativeButton", At({0.5f, 0}, {220, 80}, {360, style::kButtonHeight}), "");
    dialog.positiveButton = &yes;
    dialog.negativeButton = &no;
    dialog.positiveButtonText = yes.gameObject().GetComponentInChildren<engine::Text>();
    dialog.negativeButtonText = no.gameObject().GetComponentInChildren<engine::Text>();
    dialog.dialogObj = &panel;
    DialogBox* target = &dialog;
    panel.AddComponent<EscapeCloser>().onEscape = [target] { target->Cancel(); };
    panel.SetActive(false);
}

void AddSoundManager() {
    auto& g = GameObject::Create("SoundManager");
    auto& sm = g.AddComponent<SoundManager>();
    // Only the first copy keeps a table; later ones remove themselves.
    if (!SoundManager::Instance) sm.sounds = LoadSoundTable(DefaultSoundTablePath());
    sm.musicSource = &g.AddComponent<engine::AudioSource>();
    sm.sfxSource = &g.AddComponent<engine::AudioSource>();
}

}  // namespace

void AddCamera() {
    auto& cam = GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    auto& c = cam.AddComponent<engine::Camera>();
    c.orthographicSize = 4;
    c.backgroundColor = style::kBackground;
}

void AddAppManagers() {
    AddSaveNotice();
    AddDialogBox();
    AddInfoPanel();
    AddGameInstance();
    AddLevelManager();
    AddSoundManager();
    GameObject::Create("TimeManager").AddComponent<TimeManager>();
    GameObject::Create("ScreenShakeManager").AddComponent<ScreenShakeManager>();
    GameObject::Create("FullScreenKey").AddComponent<FullScreenKey>();
}

}  // namespace scenes
