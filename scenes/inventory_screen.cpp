#include "scenes/inventory_screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/localization_helper.h"
#include "core/escape_closer.h"
#include "core/style.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "overlays/ui_tooltip.h"
#include "run/inventory_slot.h"
#include "run/item_draggable.h"
#include "run/locked_slot.h"
#include "run/ui_card.h"
#include "scenes/card_art.h"
#include "scenes/card_view_template.h"
#include "scenes/ui_builder.h"
#include "ui/card_grid.h"
#include "ui/grid_scroller.h"
#include "ui/keep_on_top.h"
#include "ui/shape_layout.h"

namespace scenes {

using engine::GameObject;
using engine::Vec2;
using namespace ui_builder;

namespace {

// Wide enough that a card's smallest text reads at 12 px on a 4:3 window and a
// long rule ("Ungerade") fits its slot.
constexpr float kCardWidth = 240;
constexpr float kCardHeight = kCardWidth * card_art::kArtHeight / card_art::kArtWidth;
constexpr float kGap = 12;
constexpr float kLockBadgeSize = 40;
constexpr float kInfoWidth = 250;
constexpr float kRowHeight = kCardHeight;
constexpr float kRowGap = 10;
constexpr float kMembersWidth = kInfoWidth + 3 * (kCardWidth + kGap);
constexpr float kMembersHeight = 3 * kRowHeight + 2 * kRowGap;
constexpr float kMargin = 30;
// The energy gem stands out above a card's top edge by this much.
constexpr float kGemRoom = 38;
constexpr float kSideLeft = kMargin + kMembersWidth + 30;
constexpr float kItemSize = 110;
constexpr float kItemRowHeight = kItemSize + 10;
// An item and its count beside it.
constexpr float kItemColumnWidth = 240;
// The title and Close above the members, when the spare cards lie below them.
constexpr float kTopBar = 100;
constexpr float kCaptionHeight = 44;
// A card grows about its centre under the pointer by this much each way.
constexpr float kHoverGrowth = (UICard::kHoverScale - 1) * kCardHeight / 2;
// The spare cards' scroll bar, inside the area's right edge.
constexpr float kBarWidth = 18;
constexpr float kBarInset = 6;
constexpr float kBarHandle = 90;

// Side by side: the members on the left, the title, items and at least two
// spare cards abreast on the right.
constexpr engine::Vec2 kWideFrame{kSideLeft + 2 * (kCardWidth + kGap) + kGap + kMargin,
                                  kGemRoom + kMembersHeight};
// Stacked, for a tall window: title and Close, the members with the items
// beside them, then a row of spare cards.
constexpr float kStackedSpareTop = kTopBar + kGemRoom + kMembersHeight + 10;
constexpr engine::Vec2 kStackedFrame{
    kSideLeft + kItemColumnWidth + kMargin,
    kStackedSpareTop + kCaptionHeight + 4 + kGemRoom + 2 * kHoverGrowth + kCardHeight + kGap};

// A box stretched across the parent's width at its top, `inset` in from each side.
Placement Across(float top, float height, float inset = 0) {
    Placement p;
    p.anchorMin = {0, 1};
    p.anchorMax = {1, 1};
    p.pivot = {0.5f, 1};
    p.position = {0, -top};
    p.size = {-2 * inset, height};
    return p;
}

// One member: picture, name and health on the left, then three card slots.
void AddMember(InventoryManager& inv, engine::Transform& members, int m,
               std::vector<engine::Ref<GameObject>>& slots) {
    auto& row =
        MakeRect(members, "Member" + std::to_string(m + 1),
                 At({0, 1}, {0, -m * (kRowHeight + kRowGap)}, {kMembersWidth, kRowHeight}, {0, 1}));
    auto& info = MakeImage(row.transform(), "Info",
                           At({0, 0.5f}, {0, 0}, {kInfoWidth - kGap, kRowHeight}, {0, 0.5f}), "",
                           style::Hex(0x232941, 0.92f));
    info.raycastTarget = false;
    auto& it = info.transform();
    auto& picture = MakeImage(it, "Picture", At({0.5f, 1}, {0, -90}, {150, 150}), "");
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    inv.squadImages.emplace_back(picture);
    auto& name = MakeText(it, "Name", At({0.5f, 0}, {0, 112}, {kInfoWidth - 30, 44}), "",
                          style::kTextBody, style::kText, engine::TextAnchor::MiddleCenter, true);
    name.autoSize = true;
    name.fontSizeMin = style::kTextSmall;
    name.fontSizeMax = style::kTextBody;
    inv.characterNames.emplace_back(name);
    auto& track =
        MakeImage(it, "HealthBar", At({0.5f, 0}, {0, 50}, {kInfoWidth - 40, 48}), "bar_back");
    track.raycastTarget = false;
    auto& fill = MakeImage(track.transform(), "Fill", Fill(), "bar_fill_health");
    fill.type = engine::UiImage::Type::Filled;
    fill.raycastTarget = false;
    inv.healthBars.emplace_back(fill);
    inv.healthTexts.emplace_back(MakeText(track.transform(), "HealthText", Fill(), "",
                                          style::kTextSmall, style::kText,
                                          engine::TextAnchor::MiddleCenter, true));

    for (int i = 0; i < 3; ++i) {
        auto& slot = MakeImage(row.transform(), "Slot" + std::to_string(i),
                               At({0, 0.5f}, {kInfoWidth + i * (kCardWidth + kGap), 0},
                                  {kCardWidth, kCardHeight}, {0, 0.5f}),
                               "", style::Hex(0x2A3150, 0.55f));
        auto& s = slot.gameObject().AddComponent<InventorySlot>();
        s.slotNumber = i;
        auto& lock = MakeImage(slot.transform(), "Lock", Fill(), "", style::Hex(0x05060C, 0.82f));
        lock.gameObject().SetTag("Lock");
        lock.gameObject().AddComponent<LockedSlot>();
        auto& key = MakeImage(lock.transform(), "KeyHole", At({0.5f, 0.5f}, {0, 30}, {90, 90}),
                              "icon_key", style::Hex(0xFFFFFF, 0.45f));
        key.preserveAspect = true;
        key.raycastTarget = false;
        MakeText(lock.transform(), "Text", At({0.5f, 0.5f}, {0, -50}, {kCardWidth - 20, 44}),
                 Term("inventory_locked"), style::kTextBody, style::kTextDim);
        s.lockedIcon = &lock.gameObject();
        // The same lock, small over the corner of a card that covers the slot
        // (a level's starting card), so the player sees it and a key's effect;
        // half out over the gap beside it, clear of the card's text and of the row below.
        auto& badge = MakeImage(slot.transform(), "LockBadge",
                                At({1, 0}, {20, -4}, {kLockBadgeSize, kLockBadgeSize}, {1, 0}),
                                "panel", style::Hex(0x05060C, 0.92f));
        badge.raycastTarget = false;
        badge.gameObject().SetTag("Lock");
        badge.gameObject().AddComponent<KeepOnTop>();
        auto& padlock = MakeImage(badge.transform(), "Icon", At({0.5f, 0.5f}, {0, 0}, {28, 28}),
                                  "icon_lock");
        padlock.preserveAspect = true;
        padlock.raycastTarget = false;
        s.lockBadge = &badge.gameObject();
        slots.emplace_back(slot.gameObject());
    }
}

// An item the player drags, and its count beside it; the layout places both.
ItemDraggable& AddItem(engine::Transform& parent, const char* name, const char* sprite,
                       engine::Ref<GameObject>& obj, engine::Ref<engine::Text>& count) {
    auto& image = MakeImage(parent, name, At({0, 0.5f}, {0, 0}, {kItemSize, kItemSize}), sprite);
    image.preserveAspect = true;
    auto& item = image.gameObject().AddComponent<ItemDraggable>();
    item.isDraggable = true;
    obj = &image.gameObject();
    count = &MakeText(parent, std::string(name) + "Count",
                      At({0, 0.5f}, {0, 0}, {70, 56}), "",
                      style::kTextNumber, style::kText, engine::TextAnchor::MiddleCenter, true);
    return item;
}

void AddTooltip(GameObject& icon, const char* title, const char* text) {
    auto& tip = icon.AddComponent<UITooltip>();
    tip.tooltipTitle = title;
    tip.tooltipText = text;
}

// What the screen moves when the window changes shape.
struct Parts {
    engine::RectTransform *screen, *title, *members, *items, *side, *caption, *spare, *bar;
    CardGrid* spareGrid;
    // Key, its count, Smith, its count.
    std::array<engine::RectTransform*, 4> itemParts;
};

// A box at the parent's upper left.
Placement TopLeft(Vec2 position, Vec2 size) {
    return At({0, 1}, position, size, {0, 1});
}

// Picks the arrangement that shows the cards largest and scales the screen,
// never above its built size, so all of it lies in a window of `window` units.
void LayOut(const Parts& p, Vec2 window) {
    const auto fit = [window](Vec2 frame) {
        return std::min({1.0f, window.x / frame.x, window.y / frame.y});
    };
    const bool stacked = fit(kStackedFrame) > fit(kWideFrame);
    const float scale = fit(stacked ? kStackedFrame : kWideFrame);
    const Vec2 frame{window.x / scale, window.y / scale};
    Place(*p.screen, TopLeft({0, 0}, frame));
    p.screen->transform().SetLocalScale({scale, scale, 1});

    const float top = stacked ? kTopBar : 0;
    Place(*p.title, Across(10, 90));
    p.title->SetOffsetMin({stacked ? kMargin : kSideLeft, p.title->offsetMin().y});
    Place(*p.members, TopLeft({kMargin, -top - kGemRoom}, {kMembersWidth, kMembersHeight}));
    // Beside the members the items stand one over the other; above the spare cards, in a row.
    const float itemsTop = stacked ? kTopBar + kGemRoom : 100;
    const float itemsHeight = stacked ? 2 * kItemRowHeight : kItemRowHeight;
    Place(*p.items, TopLeft({kSideLeft, -itemsTop}, {frame.x - kSideLeft - kMargin, itemsHeight}));
    for (size_t i = 0; i < 2; ++i) {
        const float step = static_cast<float>(i) - 0.5f;
        const Vec2 at = stacked ? Vec2{70, -step * kItemRowHeight}
                                : Vec2{70 + static_cast<float>(i) * 220, 0};
        p.itemParts[2 * i]->SetAnchoredPosition(at);
        p.itemParts[2 * i + 1]->SetAnchoredPosition({at.x + kItemSize / 2 + 40, at.y - 28});
    }
    const float sideLeft = stacked ? kMargin : kSideLeft;
    const float sideTop = stacked ? kStackedSpareTop : 214;
    p.side->SetOffsetMin({sideLeft, 0});
    p.side->SetOffsetMax({-kMargin, 0});
    Place(*p.caption, Across(sideTop, kCaptionHeight, 10));
    // Stacked, the spare cards are the lowest row: the one under the pointer grows inside the box.
    const float spareBottom = stacked ? kGap : 20, spareTop = -sideTop - kCaptionHeight - 4;
    p.spare->SetOffsetMin({0, spareBottom});
    p.spare->SetOffsetMax({0, spareTop});
    p.bar->SetOffsetMin({-kBarInset - kBarWidth, spareBottom + kBarInset});
    p.bar->SetOffsetMax({-kBarInset, spareTop - kBarInset});
    p.spareGrid->paddingTop = stacked ? kGemRoom + kHoverGrowth : kGemRoom;
}

}  // namespace

InventoryManager& AddInventoryScreen(engine::Transform& uiRoot) {
    auto& inv = GameObject::Create("InventoryManager").AddComponent<InventoryManager>();
    auto& screen = MakeRect(uiRoot, "InventoryCanvas", Fill());
    inv.inventoryObj = &screen;
    inv.uiCardObj = card_view_template::CardViewTemplate(kCardWidth);

    auto& content = MakeRect(screen.transform(), "Content", Fill());
    inv.inventoryInteractable = &content.AddComponent<engine::CanvasGroup>();
    // The map is not needed while the decks are edited: the screen covers it whole.
    auto& back = MakeImage(content.transform(), "Background", Fill(), "", style::kBackground);
    back.raycastTarget = true;

    auto& members = MakeRect(content.transform(), "Members", Fill());
    inv.memberHoverPivots = {{0.5f, 1}, {0.5f, 0.5f}, {0.5f, 0}};
    AddMember(inv, members.transform(), 0, inv.squad1_cardObj);
    AddMember(inv, members.transform(), 1, inv.squad2_cardObj);
    AddMember(inv, members.transform(), 2, inv.squad3_cardObj);

    // The spare cards: beside the members, or below them on a tall window.
    auto& side = MakeRect(content.transform(), "Side", Fill());
    auto& st = side.transform();
    auto& title =
        MakeText(screen.transform(), "Title", Across(10, 90), Term("map_inventory_title"),
                 style::kTextHeading, style::kAccent, engine::TextAnchor::MiddleLeft, true);

    auto& items = MakeRect(content.transform(), "Items", Fill());
    auto& key = AddItem(items.transform(), "Key", "icon_key", inv.keyObj, inv.keyCount);
    key.currentItem = ItemDraggable::DraggableItem::Key;
    AddTooltip(key.gameObject(), "tooltip_key_title", "tooltip_key");
    auto& smith = AddItem(items.transform(), "Smith", "icon_smith", inv.smithObj, inv.smithCount);
    smith.currentItem = ItemDraggable::DraggableItem::Smith;
    AddTooltip(smith.gameObject(), "tooltip_smith_title", "tooltip_smith");

    auto& caption = MakeText(st, "SpareCaption", Fill(), Term("inventory_spare_cards"),
                             style::kTextBody, style::kTextDim, engine::TextAnchor::MiddleLeft,
                             true);
    auto& spare = MakeImage(st, "Spare", Fill(), "", style::Hex(0x2A3150, 0.35f));
    spare.gameObject().AddComponent<InventorySlot>().slotName = InventorySlot::kSpareSlot;
    auto& grid = spare.gameObject().AddComponent<CardGrid>();
    grid.cellSize = {kCardWidth, kCardHeight};
    grid.spacing = {kGap, kGap};
    grid.paddingRight = 2 * kBarInset + kBarWidth;
    spare.gameObject().AddComponent<engine::RectMask2D>();
    inv.inventoryParent = &spare.gameObject();
    // Beside the cards, not among them: the grid lays out every child of the area.
    Placement barAt;
    barAt.anchorMin = {1, 0};
    barAt.anchorMax = {1, 1};
    barAt.pivot = {1, 0.5f};
    auto& bar = MakeSlider(st, "SpareScrollBar", barAt, /*fill=*/false,
                           At({0.5f, 0.5f}, {0, 0}, {kBarWidth, kBarHandle}));
    // The handle's centre runs half a handle in from each end, so all of it stays on the track.
    auto& handleArea = engine::RectTransform::Of(bar.handleRect->transform().parent()->gameObject());
    handleArea.SetOffsetMin({0, kBarHandle / 2});
    handleArea.SetOffsetMax({0, -kBarHandle / 2});
    bar.transition = engine::Selectable::Transition::None;
    // Read-only in battle the screen lets the pointer through, but not at its bar:
    // the cards beyond the area are still reached there, wheel or none.
    auto& barGroup = bar.gameObject().AddComponent<engine::CanvasGroup>();
    barGroup.ignoreParentGroups = true;
    spare.gameObject().AddComponent<GridScroller>().bar = &bar;

    // Outside the part that takes input: it closes the screen in battle too.
    engine::Ref<GameObject> target(screen);
    MakeButton(screen.transform(), "CloseButton",
               At({1, 1}, {-kMargin - 120, -55}, {240, style::kButtonHeight}),
               Term("btn_map_close"), [target] {
                   if (target) target->SetActive(false);
               });
    screen.AddComponent<EscapeCloser>();
    const Parts parts{&engine::RectTransform::Of(screen),
                      &title.rectTransform(),
                      &engine::RectTransform::Of(members),
                      &engine::RectTransform::Of(items),
                      &engine::RectTransform::Of(side),
                      &caption.rectTransform(),
                      &spare.rectTransform(),
                      &engine::RectTransform::Of(bar.gameObject()),
                      &grid,
                      {&engine::RectTransform::Of(*inv.keyObj), &inv.keyCount->rectTransform(),
                       &engine::RectTransform::Of(*inv.smithObj), &inv.smithCount->rectTransform()}};
    screen.AddComponent<ShapeLayout>().layout = [parts](Vec2 window) { LayOut(parts, window); };
    screen.SetActive(false);
    return inv;
}

engine::GameObject* RefusalPlace(InventoryManager& inventory) {
    engine::Transform* side =
        inventory.inventoryParent ? inventory.inventoryParent->transform().parent() : nullptr;
    if (!side) return nullptr;
    for (engine::Transform* t : side->children())
        if (t->gameObject().name() == "SpareCaption") return &t->gameObject();
    return nullptr;
}

}  // namespace scenes
