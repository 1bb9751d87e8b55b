/*
 * Builds the help window from a constant table: a tab and a page for each entry, and within a page
 * a row for each line of text. Tabs, pages and arrows meet in one RadioButtonGroup: the loop gives
 * a tab its number and adds the page of the same number to the group, and both arrows point at
 * that group. The close button and Escape share one closing routine, which hides the window rather
 * than destroying it, so it can be shown again.
 */
#include "scenes/tutorial_pages.h"

#include <string>
#include <vector>

#include "core/escape_closer.h"
#include "core/style.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/text.h"
#include "scenes/ui_builder.h"
#include "ui/navigation_button.h"
#include "ui/radio_button.h"
#include "ui/radio_button_group.h"
#include "ui/text_outline_effect.h"

namespace scenes {

using namespace ui_builder;
using engine::GameObject;

namespace {

constexpr float kWindowWidth = 1500, kWindowHeight = 920;
// Below the tabs and above the close button.
constexpr float kPageTop = -250, kRowStep = 106, kRowHeight = 96;
constexpr float kIconSize = 76, kIconGap = 8;
// Pictures have the 260 units between 150 and 410. Three icons take 3 * 76 + 2 * 8 = 244 and end
// at 394, and a button picture ends at 150 + 230 = 380. A fourth icon would end at 478, under the
// text.
constexpr float kPictureLeft = 150, kTextLeft = 410, kTextRight = 150;

// One line of a page: its picture (icons side by side, or a small button
// with a caption) and a short text.
struct Row {
    const char* term;
    std::vector<const char*> icons;
    // When set, this wins over `icons`, which are then not drawn.
    const char* buttonCaption = nullptr;
};

struct Page {
    const char* tabTerm;
    std::vector<Row> rows;
};

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// It holds term keys, not texts: these are looked up anew each time the pages are built.
const std::vector<Page>& Pages() {
    static const std::vector<Page> pages = {
        {"tutorial_tab_battle",
         {{"tutorial_battle_dice", {"dice_5", "card_slot_0"}},
          {"tutorial_battle_end_turn", {}, "end_turn_txt"},
          {"tutorial_battle_swap", {"icon_swap"}},
          {"tutorial_battle_intents", {"skill_attack", "skill_block"}}}},
        {"tutorial_tab_map",
         {{"tutorial_map_walk", {"node_start", "map_path_dot", "node_enemy"}},
          {"tutorial_map_battles", {"node_enemy", "node_elite", "node_boss"}},
          {"tutorial_map_rest", {"node_rest"}},
          {"tutorial_map_shop", {"node_shop", "icon_coin"}},
          {"tutorial_map_events", {"node_treasure"}}}},
        {"tutorial_tab_inventory",
         {{"tutorial_inventory_decks", {"card_frame_0", "card_frame_1"}},
          {"tutorial_inventory_spare", {"card_frame_2"}},
          {"tutorial_inventory_keys", {"icon_key", "icon_lock"}},
          {"tutorial_inventory_smith", {"icon_smith", "card_frame_3"}}}},
    };
    return pages;
}

void AddPicture(engine::Transform& row, const Row& r) {
    if (r.buttonCaption) {
        auto& look =
            MakeImage(row, "Picture", At({0, 0.5f}, {kPictureLeft, 0}, {230, 72}, {0, 0.5f}),
                      "button", style::kAccent);
        look.raycastTarget = false;
        MakeText(look.transform(), "Caption", Fill(), Term(r.buttonCaption), style::kTextSmall,
                 style::kTextDark, engine::TextAnchor::MiddleCenter, true);
        return;
    }
    float x = kPictureLeft;
    for (const char* sprite : r.icons) {
        auto& icon = MakeImage(row, std::string("Icon_") + sprite,
                               At({0, 0.5f}, {x, 0}, {kIconSize, kIconSize}, {0, 0.5f}), sprite);
        // Keeps a picture that isn't square from being stretched to the 76 by 76 box.
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        x += kIconSize + kIconGap;
    }
}

GameObject& AddPage(engine::Transform& pages, int index, const Page& page) {
    auto& root = MakeRect(pages, "Page" + std::to_string(index), Fill());
    for (size_t i = 0; i < page.rows.size(); ++i) {
        const Row& r = page.rows[i];
        // Rows hang from the top of the page with 10 units between them. The fifth, the last on
        // the map page, starts at -250 - 4 * 106 = -674 and ends at -770. A sixth would end at
        // -876, past the close button's centre at -840.
        auto& row = MakeRect(root.transform(), "Row" + std::to_string(i),
                             At({0.5f, 1}, {0, kPageTop - kRowStep * static_cast<float>(i)},
                                {kWindowWidth, kRowHeight}, {0.5f, 1}));
        // Every other row a shade lighter, so the eye keeps its line.
        auto& shade = MakeImage(row.transform(), "Shade", Fill(), "",
                                style::Hex(0x2A3150, i % 2 == 0 ? 0.7f : 0.3f));
        // The shade reaches 20 units beyond picture and text, so it stops 130 from either side.
        // The arrows end at 70 + 42 = 112 and stay clear of it.
        shade.rectTransform().SetOffsetMin({kPictureLeft - 20, 0});
        shade.rectTransform().SetOffsetMax({-kTextRight + 20, 0});
        shade.raycastTarget = false;
        AddPicture(row.transform(), r);
        auto& text = MakeText(row.transform(), "Text", Fill(), Term(r.term), style::kTextBody,
                              style::kText, engine::TextAnchor::MiddleLeft);
        // Offsets are measured from the row's edges, so the text box is 1500 - 410 - 150 = 940
        // wide and 96 - 12 = 84 high.
        text.rectTransform().SetOffsetMin({kTextLeft, 6});
        text.rectTransform().SetOffsetMax({-kTextRight, -6});
        // Longer translations step down in size rather than run out of the row.
        text.autoSize = true;
        text.fontSizeMin = style::kTextSmall - 2;
        text.fontSizeMax = style::kTextBody;
    }
    return root;
}

}  // namespace

GameObject& AddTutorialPages(engine::Transform& parent, const char* name,
                             std::function<void()> onClose) {
    auto& root = MakeRect(parent, name, Fill());
    MakeBackdrop(root.transform(), "Dim", 0.78f);
    auto& window =
        MakeWindow(root.transform(), "Window",
                   At({0.5f, 0.5f}, {0, 0}, {kWindowWidth, kWindowHeight}), style::kAccent);
    auto& w = window.transform();
    auto& title =
        MakeText(w, "Title", At({0.5f, 1}, {0, -70}, {1200, 70}), Term("tutorial_title"),
                 style::kTextHeading, style::kAccent, engine::TextAnchor::MiddleCenter, true);
    title.gameObject().AddComponent<TextOutlineEffect>();

    // The tabs in a row that makes room as the selected one widens.
    auto& tabs = MakeRect(w, "Tabs", At({0.5f, 1}, {0, -160}, {kWindowWidth - 300, 80}));
    auto& row = tabs.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = 80;  // room for a hovered tab's gems
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    auto& group = tabs.AddComponent<RadioButtonGroup>();
    auto& pages = MakeRect(w, "Pages", Fill());
    const auto& content = Pages();
    for (size_t i = 0; i < content.size(); ++i) {
        auto& tab = MakeButton(tabs.transform(), std::string("Tab_") + content[i].tabTerm,
                               At({0.5f, 0.5f}, {0, 0}, {200, 76}), Term(content[i].tabTerm));
        auto& radio = tab.gameObject().AddComponent<RadioButton>();
        radio.buttonNumber = static_cast<int>(i);
        // Wide enough for the longest caption of either language.
        radio.deselectedWidth = 230;
        // One selected tab and two others take 300 + 2 * 230 + 2 * 80 = 920 of the 1200 wide row.
        // A fourth tab would need 1230 and no longer fit.
        radio.selectedWidth = 300;
        // The page's place in this list must equal its tab's `buttonNumber`, so both follow the
        // table's order.
        group.tutorialPages.emplace_back(
            AddPage(pages.transform(), static_cast<int>(i), content[i]));
    }

    // The arrows at the window's sides, level with the middle of the pages.
    const float arrowY = kPageTop - 2 * kRowStep;
    for (bool left : {true, false}) {
        auto& image =
            MakeImage(w, left ? "PreviousButton" : "NextButton",
                      At({left ? 0.0f : 1.0f, 1}, {left ? 70.0f : -70.0f, arrowY}, {84, 84}),
                      left ? "icon_arrow_left" : "icon_arrow_right");
        image.preserveAspect = true;
        // No gems here: beside the left arrow, which spans 28 to 112, they would reach from -12 to
        // 152, over the window's edge and into the rows' shade.
        AddButtonFeedback(image.gameObject(), false);
        auto& button = image.gameObject().AddComponent<engine::Button>();
        button.targetGraphic = &image;
        auto& arrow = image.gameObject().AddComponent<NavigationButton>();
        arrow.radioGroup = &group;
        arrow.isLeft = left;
    }

    engine::Ref<GameObject> self(root);
    // `onClose` runs first and may destroy the window, so `self` is checked only afterwards. The
    // captures are copies, as the lambda outlives this call. An empty `onClose` is skipped, since
    // calling an empty std::function throws.
    auto close = [self, onClose] {
        if (onClose) onClose();
        if (self) self->SetActive(false);
    };
    MakeButton(w, "CloseButton", At({0.5f, 0}, {0, 80}, {360, style::kButtonHeight}),
               Term("tutorial_close"), close);
    root.AddComponent<EscapeCloser>().onEscape = close;
    // The window stays hidden until a caller activates the returned object, as the title's Help
    // button does.
    root.SetActive(false);
    return root;
}

}  // namespace scenes
