/*
 * Builds the collection window with its card, enhancer and squad pages and wires them into a
 * CollectionManager. The frame, arrows, squads and empty scrolled pages are made at once, while
 * the cards and enhancer cells wait in the buildWidgets callback until the manager runs it. That
 * callback reads the game's data lists, so GameInstance must exist by then for the grids to be
 * filled. Widgets are appended in the order of those lists, which ties each index to its record.
 */
#include "scenes/collection_panel.h"

#include <algorithm>
#include <string>

#include "core/card_data.h"
#include "core/game_instance.h"
#include "core/localization_helper.h"
#include "core/style.h"
#include "engine/game_object.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/world.h"
#include "run/collection_manager.h"
#include "run/ui_card.h"
#include "scenes/card_art.h"
#include "scenes/card_view_template.h"
#include "scenes/ui_builder.h"

namespace scenes {

using engine::GameObject;
using namespace ui_builder;

namespace {

// The pages sit in the window below its title and between the arrows.
// The window fits the narrowest canvas (4:3); a card is as wide as its texts
// need to read at 12 px there.
constexpr float kWindowWidth = 1620, kWindowHeight = 980;
constexpr float kPageWidth = 1340, kPageHeight = 760;
// Five cards fill the page exactly: the last column starts at 18 + 4 * 268 = 1090 and ends at
// 1340, which is kPageWidth. A wider card or gap needs a wider page or fewer columns, or the
// viewport cuts the last column.
constexpr float kCardWidth = 250, kCardGap = 18, kColumns = 5;
// The energy badge stands above a card's edge: room for it under the top.
constexpr float kTopGap = 34;
// A cell's pitch includes a gap of 20, so the drawn cell is 244 by 130. The last column ends at 10
// + 4 * 264 + 244 = 1310, inside the page.
constexpr float kCellWidth = 264, kCellHeight = 150, kCellColumns = 5;

// A clipped viewport with its content hanging from the top and a scrollbar on
// the right; returns the content.
engine::Transform& MakeScrolledPage(engine::Transform& window, const char* name,
                                    engine::Ref<GameObject>* page) {
    // The root is 50 units wider than the viewport, which is aligned to its left side. That leaves
    // a strip for the scrollbar, which takes 24 units plus a margin of 14.
    auto& root = MakeRect(window, name, At({0.5f, 0.5f}, {0, -40}, {kPageWidth + 50, kPageHeight}));
    *page = &root;
    auto& viewport = MakeRect(root.transform(), "Viewport",
                              At({0, 0.5f}, {0, 0}, {kPageWidth, kPageHeight}, {0, 0.5f}));
    // Clips the rows that scroll out of the viewport. The scrollbar is a child of the root,
    // outside this mask.
    viewport.AddComponent<engine::RectMask2D>();
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    // Anchor and pivot are both at the top, so when FitRows makes the content taller it grows
    // downwards and the first row stays in place.
    auto& content = MakeRect(viewport.transform(), "Content",
                             At({0.5f, 1}, {0, 0}, {kPageWidth, kPageHeight}, {0.5f, 1}));
    scroll.content = &engine::RectTransform::Of(content);

    auto& bar = MakeSlider(root.transform(), "Scrollbar",
                           At({1, 0.5f}, {-14, 0}, {24, kPageHeight}, {1, 0.5f}), /*fill=*/false,
                           At({0.5f, 1}, {0, 0}, {40, 80}));
    bar.direction = engine::Slider::Direction::TopToBottom;
    scroll.scrollbar = &bar;
    return content.transform();
}

// Grows a scrolled page's content to hold `rows` rows of `rowHeight`.
void FitRows(engine::Transform& content, int rows, float rowHeight, float top) {
    // The content is never shorter than the viewport, even with no rows. Two enhancer rows need 10
    // + 2 * 150 = 310 and still get 760; six rows need 910 and become scrollable.
    auto& rt = engine::RectTransform::Of(content.gameObject());
    rt.sizeDelta = {kPageWidth, std::max(kPageHeight, top + static_cast<float>(rows) * rowHeight)};
}

// Without a GameInstance it returns with nothing built. It adds to the manager's lists without
// clearing them, so it must run once per manager or every widget is doubled.
void BuildWidgets(CollectionManager& c, engine::Transform& cards, engine::Transform& enhancers) {
    if (!GameInstance::Instance) return;
    engine::BuildScope build;
    const float cardHeight = kCardWidth * card_art::kArtHeight / card_art::kArtWidth;
    const float stepX = kCardWidth + kCardGap, stepY = cardHeight + kCardGap;
    const auto& records = GameInstance::Instance->CardDataList;
    for (size_t i = 0; i < records.size(); ++i) {
        // Column and row come from the remainder and the quotient of the index: card 7 lands in
        // column 2 of row 1, at x = 18 + 2 * 268 = 554. Rows go down, so y is negative.
        const float col = static_cast<float>(i % static_cast<size_t>(kColumns));
        const float row = static_cast<float>(i / static_cast<size_t>(kColumns));
        auto& holder = MakeRect(cards, "Card" + std::to_string(i),
                                At({0, 1}, {kCardGap + col * stepX, -kTopGap - row * stepY},
                                   {kCardWidth, cardHeight}, {0, 1}));
        // The holder carries the grid position and size, and the card is then reset to fill it.
        // This keeps the card's own placement independent of the grid.
        auto* card = engine::Instantiate<UICard>(card_view_template::CardViewTemplate(kCardWidth),
                                                 &holder.transform());
        card->isStatic = true;
        card->ResetToZero();
        c.cardWidgets.emplace_back(card);
    }
    const size_t columns = static_cast<size_t>(kColumns),
                 cellColumns = static_cast<size_t>(kCellColumns);
    // Adding columns - 1 before dividing rounds up, so a partly filled last row counts: 11 cards
    // give 15 / 5 = 3 rows, and none give 0.
    FitRows(cards, static_cast<int>((records.size() + columns - 1) / columns), stepY, kTopGap);

    const auto& kinds = GameInstance::Instance->EnhancerDataList;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const float col = static_cast<float>(i % static_cast<size_t>(kCellColumns));
        const float row = static_cast<float>(i / static_cast<size_t>(kCellColumns));
        auto& cell = MakeRect(enhancers, "Enhancer" + std::to_string(i),
                              At({0, 1}, {10 + col * kCellWidth, -10 - row * kCellHeight},
                                 {kCellWidth - 20, kCellHeight - 20}, {0, 1}));
        MakeImage(cell.transform(), "Icon", At({0.5f, 1}, {0, 0}, {88, 88}, {0.5f, 1}),
                  c.enhancerPlaceholderIcon)
            .raycastTarget = false;
        auto& title = MakeText(cell.transform(), "Title",
                               At({0.5f, 0}, {0, 0}, {kCellWidth - 20, 60}, {0.5f, 0}), "???",
                               style::kTextSmall, style::kText);
        // Longer names shrink to fit the cell, down to 20, the smallest size also used for texts
        // on the cards.
        title.autoSize = true;
        title.fontSizeMin = 20;
        title.fontSizeMax = style::kTextSmall;
        c.collectionEnhancers.emplace_back(cell);
    }
    FitRows(enhancers, static_cast<int>((kinds.size() + cellColumns - 1) / cellColumns),
            kCellHeight, 10);
}

}  // namespace

CollectionManager& AddCollectionPanel(engine::Transform& canvasRoot) {
    // The manager sits on this outer holder, and only the inner panel is hidden at the end. The
    // manager's object thus stays active while the window is closed.
    auto& holder = MakeRect(canvasRoot, "CollectionMenu", Fill());
    auto& c = holder.AddComponent<CollectionManager>();
    c.enhancerPlaceholderIcon = "enhancer_unknown";
    auto& panel = MakeRect(holder.transform(), "Panel", Fill());
    MakeBackdrop(panel.transform(), "Dim");
    auto& window =
        MakeWindow(panel.transform(), "Window",
                   At({0.5f, 0.5f}, {0, 0}, {kWindowWidth, kWindowHeight}), style::kAccent);
    auto& w = window.transform();
    c.titleTxt = &MakeText(w, "Title", At({0.5f, 1}, {0, -62}, {900, 80}), "", style::kTextHeading,
                           style::kText, engine::TextAnchor::MiddleCenter, true);
    // The button's callback runs long after this function returns, so it keeps a copied pointer.
    // The button lives below the manager's own object.
    CollectionManager* manager = &c;
    MakeButton(w, "BackButton", At({1, 1}, {-170, -62}, {260, style::kButtonHeight}),
               Term("btn_back"), [manager] { manager->Close(); });
    auto arrow = [&](const char* name, const char* sprite, float x) -> engine::Button& {
        auto& image = MakeImage(w, name, At({0.5f, 0.5f}, {x, -40}, {84, 84}), sprite);
        AddButtonFeedback(image.gameObject(), false);
        return image.gameObject().AddComponent<engine::Button>();
    };
    // The arrow's centre is at -740 and its inner edge at -698, just clear of the scrolled page,
    // whose root reaches 695 units from the centre.
    c.leftButton = &arrow("LeftButton", "icon_arrow_left", -kWindowWidth / 2 + 70);
    c.rightButton = &arrow("RightButton", "icon_arrow_right", kWindowWidth / 2 - 70);

    engine::Transform& cards = MakeScrolledPage(w, "CardsList", &c.cardsList);
    engine::Transform& enhancers = MakeScrolledPage(w, "EnhancerList", &c.enhancerList);

    // The squads: each group's leader, lit or a silhouette, with its name.
    auto& squads = MakeRect(w, "SquadsList", At({0.5f, 0.5f}, {0, -40}, {kPageWidth, kPageHeight}));
    c.squadsList = &squads;
    // Pictures and names are numbered differently: the pictures go up in threes from 0, the terms
    // in ones from 1. The middle group, g = 1, shows "squad_3" under the name term "squad_2".
    const char* leaders[] = {"squad_0", "squad_3", "squad_6"};
    for (int g = 0; g < 3; ++g) {
        // Centres the three pictures on the page at x = -430, 0 and 430.
        const float x = (static_cast<float>(g) - 1) * 430;
        auto& picture = MakeImage(squads.transform(), "Squad" + std::to_string(g),
                                  At({0.5f, 0.5f}, {x, 40}, {320, 320}), leaders[g]);
        picture.preserveAspect = true;
        c.squadImages.emplace_back(&picture);
        MakeText(squads.transform(), "Name" + std::to_string(g),
                 At({0.5f, 0.5f}, {x, -190}, {420, 60}),
                 Term(("squad_" + std::to_string(g + 1)).c_str()), style::kTextHeading,
                 style::kAccent, engine::TextAnchor::MiddleCenter, true);
    }

    // The callback outlives this function, so it captures pointers to the two content transforms
    // by value. They stay valid as long as the pages exist.
    engine::Transform* cardsContent = &cards;
    engine::Transform* enhancerContent = &enhancers;
    c.buildWidgets = [cardsContent, enhancerContent](CollectionManager& m) {
        BuildWidgets(m, *cardsContent, *enhancerContent);
    };
    c.panel = &panel;
    // Hidden only after everything is in place.
    panel.SetActive(false);
    return c;
}

}  // namespace scenes
