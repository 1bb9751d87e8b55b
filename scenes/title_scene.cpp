#include "scenes/title_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/localization_helper.h"
#include "core/style.h"
#include "engine/build_info.h"
#include "engine/game_object.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/vertical_layout_group.h"
#include "run/collection_manager.h"
#include "run/settings_menu.h"
#include "run/title_manager.h"
#include "scenes/collection_panel.h"
#include "scenes/settings_panel.h"
#include "scenes/shared_objects.h"
#include "scenes/tutorial_pages.h"
#include "scenes/ui_builder.h"
#include "ui/shape_layout.h"
#include "ui/text_outline_effect.h"

namespace scenes {

using namespace ui_builder;

namespace {

// The game's name, the largest text of the game.
constexpr int kNameSize = 140;
// Four buttons side by side in the last row.
constexpr float kRowButtonWidth = 252;
constexpr float kRowSpacing = 44;  // room for a hovered button's gems
// From a title die's centre to the window's edge: half its tilted width.
constexpr float kDieRoom = 90;

// The name in gold, a die tilted on either side.
void AddGameName(engine::Transform& root) {
    MakeText(root, "TitleName", At({0.5f, 0.59f}, {0, 0}, {1100, 190}), Term("game_title"),
             kNameSize, style::kAccent, engine::TextAnchor::MiddleCenter, true)
        .gameObject()
        .AddComponent<TextOutlineEffect>();
    struct Die {
        const char* sprite;
        float x, y, angle;
    };
    for (const Die& d : {Die{"dice_6", -640, 20, 14}, Die{"dice_3", 640, -10, -12}}) {
        auto& die = MakeImage(root, std::string("Die_") + d.sprite,
                              At({0.5f, 0.59f}, {d.x, d.y}, {130, 130}), d.sprite);
        die.raycastTarget = false;
        die.transform().SetLocalRotation(d.angle);
        // Drawn in nearer on a narrow window (half a screen), never past its edge.
        auto* rect = &die.rectTransform();
        die.gameObject().AddComponent<ShapeLayout>().layout = [rect, d](engine::Vec2 window) {
            const float x = std::min(std::abs(d.x), window.x / 2 - kDieRoom);
            rect->SetAnchoredPosition({std::copysign(x, d.x), d.y});
        };
    }
    MakeText(root, "Tagline", At({0.5f, 0.59f}, {0, -130}, {1200, 56}), Term("title_tagline"),
             style::kTextHeading, style::kText);
}

// The first squad stands at the bottom left, looking on, clear of the
// bottom row of buttons at every screen shape.
void AddSquadFigures(engine::Transform& root) {
    const char* figures[] = {"squad_0", "squad_1", "squad_2"};
    for (int i = 0; i < 3; ++i) {
        auto& figure =
            MakeImage(root, std::string("Figure_") + figures[i],
                      At({0, 0}, {30.0f + 110.0f * static_cast<float>(i), 36}, {130, 130}, {0, 0}),
                      figures[i]);
        figure.raycastTarget = false;
    }
}

}  // namespace

std::vector<std::string> TitleFirstPictures() {
    return {"background_title", "button", "dice_3", "dice_6", "squad_0", "squad_1", "squad_2"};
}

void BuildTitleScene() {
    AddAppManagers();
    AddCamera();
    auto& canvas = MakeCanvas("TitleCanvas");
    auto& root = canvas.transform();
    MakeImage(root, "Background", Fill(), "background_title");
    AddGameName(root);
    AddSquadFigures(root);
    // Small in the corner: which build a player's bug report is about.
    MakeText(root, "Version", At({1, 0}, {-28, 18}, {320, 30}, {1, 0}),
             std::string(engine::GameVersion()), style::kTextSmall, style::kTextDim,
             engine::TextAnchor::LowerRight)
        .raycastTarget = false;

    auto& title = canvas.gameObject().AddComponent<TitleManager>();
    TitleManager* manager = &title;
    // One column from the top down, a hidden Continue leaving no gap; the last
    // row holds Collection, Settings and Help beside Quit.
    auto& column = MakeRect(root, "Buttons", At({0.5f, 0.40f}, {0, 0}, {960, 330}, {0.5f, 1}));
    auto& layout = column.AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 22;
    layout.childAlignment = engine::TextAnchor::UpperCenter;
    layout.childControlWidth = layout.childControlHeight = false;
    layout.childForceExpandWidth = layout.childForceExpandHeight = false;
    const Placement button = At({0.5f, 1}, {0, 0}, {520, style::kButtonHeight});
    auto& col = column.transform();
    auto& cont = MakeButton(col, "ContinueButton", button, Term("btn_continue"),
                            [manager] { manager->ContinueButton(); });
    title.continueButton = &cont.gameObject();
    MakeButton(col, "NewGameButton", button, Term("new_game"),
               [manager] { manager->NewGameDialog(); });
    auto& more = MakeRect(
        col, "MoreButtons",
        At({0.5f, 1}, {0, 0}, {4 * kRowButtonWidth + 3 * kRowSpacing, style::kButtonHeight}));
    auto& row = more.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = kRowSpacing;
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    CollectionManager& collection = AddCollectionPanel(root);
    CollectionManager* shelf = &collection;
    MakeButton(more.transform(), "CollectionButton",
               At({0.5f, 0.5f}, {0, 0}, {kRowButtonWidth, style::kButtonHeight}),
               Term("btn_collection"), [shelf] { shelf->Open(); });
    SettingsMenu& settings = AddSettingsPanel(root);
    SettingsMenu* menu = &settings;
    MakeButton(more.transform(), "SettingsButton",
               At({0.5f, 0.5f}, {0, 0}, {kRowButtonWidth, style::kButtonHeight}),
               Term("btn_settings"), [menu] { menu->Open(); });
    engine::GameObject& help = AddTutorialPages(root, "HelpPages");
    engine::Ref<engine::GameObject> pages(help);
    MakeButton(more.transform(), "HelpButton",
               At({0.5f, 0.5f}, {0, 0}, {kRowButtonWidth, style::kButtonHeight}), Term("btn_help"),
               [pages] {
                   if (pages) pages->SetActive(true);
               });
    MakeButton(more.transform(), "QuitButton",
               At({0.5f, 0.5f}, {0, 0}, {kRowButtonWidth, style::kButtonHeight}), Term("btn_quit"),
               [manager] { manager->QuitButton(); });
}

}  // namespace scenes
