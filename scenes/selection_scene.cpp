/*
 * Builds the selection scene and hands its parts to a SelectionManager, which sits on an object of
 * its own. The helpers make one portrait, marker, arrow or level tile each; the builder places
 * them and stores them in the manager's fields and lists. The position in those lists is the squad
 * or level number, so the order of creation matters. Only Back gets its click here; the arrows and
 * Start are passed on without a listener.
 */
#include "scenes/selection_scene.h"

#include <string>

#include "core/game_instance.h"
#include "core/localization_helper.h"
#include "core/style.h"
#include "engine/game_object.h"
#include "engine/ui/rect_mask_2d.h"
#include "run/difficulty_icon.h"
#include "run/selection_manager.h"
#include "scenes/shared_objects.h"
#include "scenes/ui_builder.h"

namespace scenes {

using engine::GameObject;
using engine::Vec2;
using namespace ui_builder;

namespace {

// Laid out on the 1920x1080 reference about the screen's centre; the heading
// keeps to the top edge and the two buttons to the bottom corners, so 4:3
// only adds room between them.
constexpr Vec2 kPortraitCentre{0, 190};
constexpr Vec2 kPortraitSize{980, 390};
constexpr float kSlideFrom = 620;  // where a new portrait slides in from
// The frame ends 490 from the centre and an arrow's inner edge lies at 600 - 56 = 544, which
// leaves 54 between them.
constexpr float kArrowX = 600;
constexpr float kArrowSize = 112;
constexpr Vec2 kFigureSize{250, 290};
// Figures 250 wide at a step of 290 stand 40 apart and span 830, inside the portrait's 940.
constexpr float kFigureStep = 290;
constexpr float kNameY = -52;
// Top to bottom the blocks must not meet: the frame ends at -5, the name covers -17 to -87, the
// icons -123 to -247 and the info text -270 to -360.
constexpr float kIconsY = -185;
constexpr Vec2 kIconSize{300, 124};
constexpr float kIconStep = 340;
constexpr float kInfoY = -315;

// Squad group g's portrait: its three members standing side by side.
engine::RectTransform& MakePortrait(engine::Transform& parent, int group) {
    auto& portrait = MakeRect(parent, "Portrait" + std::to_string(group),
                              At({0.5f, 0.5f}, {0, 0}, {kPortraitSize.x - 40, kFigureSize.y}));
    const auto* content = GameInstance::Instance;
    for (int k = 0; k < 3; ++k) {
        // Squads lie in the list as runs of three, so group 2's middle member is record 3 * 2 + 1
        // = 7. Reordering the list changes who stands in which portrait.
        const size_t record = static_cast<size_t>(3 * group + k);
        // With no content, or a list that ends early, the portrait simply has fewer figures, down
        // to none; the index never passes the end.
        if (!content || record >= content->SquadDataList.size()) break;
        auto& figure =
            MakeImage(portrait.transform(), "Member" + std::to_string(k),
                      At({0.5f, 0.5f}, {kFigureStep * static_cast<float>(k - 1), 0}, kFigureSize),
                      content->SquadDataList[record]->squadSprite);
        figure.preserveAspect = true;
        figure.raycastTarget = false;
    }
    return engine::RectTransform::Of(portrait);
}

// An empty rect that only marks a position for the manager to read.
engine::RectTransform& MakeAnchor(engine::Transform& parent, const char* name, float x) {
    auto& anchor = MakeRect(parent, name, At({0.5f, 0.5f}, {x, 0}, {10, 10}));
    return engine::RectTransform::Of(anchor);
}

engine::Button& MakeArrow(engine::Transform& parent, const char* name, const char* sprite,
                          float x) {
    auto& image = MakeImage(
        parent, name, At({0.5f, 0.5f}, {x, kPortraitCentre.y}, {kArrowSize, kArrowSize}), sprite);
    image.preserveAspect = true;
    AddButtonFeedback(image.gameObject(), false);
    auto& button = image.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = &image;
    return button;
}

// A level's tile: the gold selection frame behind it, its caption once
// unlocked, a padlock while locked.
DifficultyIcon& MakeDifficultyIcon(engine::Transform& parent, int level) {
    auto& root =
        MakeRect(parent, "DifficultyIcon" + std::to_string(level),
                 At({0.5f, 0.5f}, {kIconStep * static_cast<float>(level - 1), 0}, kIconSize));
    auto& icon = root.AddComponent<DifficultyIcon>();
    // Made before the tile so that the tile draws over it. Reaching 9 past the tile on each side,
    // it shows as a border; with 40 between tiles, 22 still stay free between two such borders.
    auto& frame = MakeImage(root.transform(), "Selected", Fill(), "button");
    frame.rectTransform().SetOffsetMin({-9, -9});
    frame.rectTransform().SetOffsetMax({9, 9});
    frame.raycastTarget = false;
    icon.isSelected = &frame;
    MakeImage(root.transform(), "Tile", Fill(), "panel");  // takes the clicks
    // Levels count from 0 here and the terms from 1: level 0 takes "difficulty_level_1".
    auto& caption = MakeText(
        root.transform(), "Caption", Fill(), Term("difficulty_level_" + std::to_string(level + 1)),
        style::kTextHeading, style::kText, engine::TextAnchor::MiddleCenter, true);
    icon.unlockedText = &caption.gameObject();
    auto& lock =
        MakeImage(root.transform(), "Lock", At({0.5f, 0.5f}, {0, 0}, {84, 84}), "icon_lock");
    lock.preserveAspect = true;
    lock.raycastTarget = false;
    icon.lockIcon = &lock.gameObject();
    // Locked until the first flip shows what the save says.
    caption.gameObject().SetActive(false);
    return icon;
}

}  // namespace

void BuildSelectionScene() {
    // Comes before the portraits, since MakePortrait reads GameInstance::Instance while it builds.
    AddAppManagers();
    AddCamera();
    auto& canvas = MakeCanvas("SelectionCanvas");
    auto& root = canvas.transform();
    auto& manager = GameObject::Create("SelectionManager").AddComponent<SelectionManager>();

    MakeImage(root, "Background", Fill(), "background_title");
    MakeText(root, "Title", At({0.5f, 1}, {0, -88}, {1400, 100}), Term("selection_title"),
             style::kTextTitle, style::kText, engine::TextAnchor::MiddleCenter, true);

    auto& window = MakeWindow(root, "PortraitFrame",
                              At({0.5f, 0.5f}, kPortraitCentre, kPortraitSize), style::kAccent);
    // Portraits slide in from beyond the frame's edges; the frame clips them.
    auto& carousel = MakeRect(window.transform(), "Carousel", Fill());
    // The inset keeps the sliding figures off the window's border: 6 at the sides and bottom, 14
    // at the top.
    engine::RectTransform::Of(carousel).SetOffsetMin({6, 6});
    engine::RectTransform::Of(carousel).SetOffsetMax({-6, -14});
    carousel.AddComponent<engine::RectMask2D>();
    // The three markers are children of the carousel, like the portraits, so their positions
    // compare directly with a portrait's own.
    manager.centerPos = &MakeAnchor(carousel.transform(), "CenterPos", 0);
    manager.leftPos = &MakeAnchor(carousel.transform(), "LeftPos", -kSlideFrom);
    manager.rightPos = &MakeAnchor(carousel.transform(), "RightPos", kSlideFrom);
    // All three start at the carousel's centre, one over another.
    for (int g = 0; g < 3; ++g)
        manager.characters.emplace_back(MakePortrait(carousel.transform(), g));

    // Children of the root and not of the carousel, whose mask would cut them off at 600 from the
    // centre.
    manager.leftButton = &MakeArrow(root, "LeftButton", "icon_arrow_left", -kArrowX);
    manager.rightButton = &MakeArrow(root, "RightButton", "icon_arrow_right", kArrowX);
    manager.squadNameTxt =
        &MakeText(root, "SquadName", At({0.5f, 0.5f}, {0, kNameY}, {900, 70}), "",
                  style::kTextHeading, style::kAccent, engine::TextAnchor::MiddleCenter, true);

    auto& row = MakeRect(root, "DifficultyIcons",
                         At({0.5f, 0.5f}, {0, kIconsY}, {3 * kIconStep, kIconSize.y}));
    for (int l = 0; l < 3; ++l)
        manager.difficultyIcons.emplace_back(MakeDifficultyIcon(row.transform(), l));

    auto& info = MakeText(root, "InfoText", At({0.5f, 0.5f}, {0, kInfoY}, {1300, 90}), "",
                          style::kTextBody, style::kText, engine::TextAnchor::MiddleCenter);
    // A long translation steps down in size rather than run out of its box.
    info.autoSize = true;
    info.fontSizeMin = style::kTextSmall;
    info.fontSizeMax = style::kTextBody;
    manager.infoTxt = &info;

    // The manager is not part of the canvas, so a button could outlive it; the Ref lets the click
    // find that out.
    engine::Ref<SelectionManager> target(manager);
    MakeButton(root, "BackButton", At({0, 0}, {250, 90}, {340, style::kButtonHeight}),
               Term("btn_back"), [target] {
                   if (target) target->CloseButton();
               });
    auto& start =
        MakeButton(root, "StartButton", At({1, 0}, {-270, 90}, {380, style::kButtonHeight}),
                   Term("btn_start"));
    // Enabled once the chosen level shows as unlocked.
    start.interactable = false;
    manager.startButton = &start;
}

}  // namespace scenes
