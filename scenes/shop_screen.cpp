/*
 * Builds the shop's fixed frame once and gives the ShopManager a makeOffers function that fills it
 * with five cards, three enhancers and three services on each call. Every offer carries a
 * CoinsNeeded tag with its price. A card counts as sold once it is selected, an enhancer or
 * service once its tag is hidden; the manager's record of sold places backs this up for cards and
 * enhancers. Clicks on services go back to the manager through guarded refs.
 */
#include "scenes/shop_screen.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/economy_rules.h"
#include "core/localization_helper.h"
#include "core/style.h"
#include "engine/ui/button.h"
#include "run/coins_needed.h"
#include "run/enhancer.h"
#include "run/shop_manager.h"
#include "run/ui_card.h"
#include "scenes/card_art.h"
#include "scenes/card_view_template.h"
#include "scenes/coin_plate.h"
#include "scenes/enhancer_template.h"
#include "scenes/ui_builder.h"
#include "ui/refused_click.h"
#include "ui/rotate_move_scale.h"
#include "ui/scale_move_to_target.h"
#include "ui/show_while.h"

namespace scenes {

using engine::GameObject;
using namespace ui_builder;

namespace {

// Five cards and four gaps make a row of 5 * 260 + 4 * 30 = 1420; six items and five gaps make 6 *
// 205 + 5 * 34 = 1400. A change here has to keep both rows on the screen.
constexpr float kCardWidth = 260;
constexpr float kCardGap = 30;
constexpr float kItemSize = 205;
constexpr float kItemGap = 34;

// A price tag under an offer: a coin and the price.
CoinsNeeded& AddPriceTag(engine::Transform& offer, float below, int price) {
    // Centred `below` units under the offer's bottom edge. With 40 and a height of 56 the tag's
    // top is 12 under a card; with 32 it is 4 under an item.
    auto& tag = MakeRect(offer, "Price", At({0.5f, 0}, {0, -below}, {150, 56}));
    MakeImage(tag.transform(), "Coin", At({0, 0.5f}, {28, 0}, {46, 46}), "icon_coin")
        .raycastTarget = false;
    auto& text = MakeText(tag.transform(), "Text", At({1, 0.5f}, {-50, 0}, {96, 52}), "",
                          style::kTextBody, style::kGold, engine::TextAnchor::MiddleCenter, true);
    auto& coins = tag.AddComponent<CoinsNeeded>();
    coins.coinText = &text;
    coins.coinsNeeded = price;
    return coins;
}

// The "Sold" plate at `p` of `parent`, shown by `holder` while `sold` holds.
GameObject& AddSoldMark(engine::Transform& parent, GameObject& holder, const Placement& p,
                        std::function<bool()> sold) {
    auto& plate = MakeImage(parent, "Sold", p, "panel", style::kPanel);
    plate.raycastTarget = false;
    MakeText(plate.transform(), "Text", Fill(), Term("shop_sold"), style::kTextBody, style::kGold,
             engine::TextAnchor::MiddleCenter, true);
    // The watcher goes on `holder` because the plate itself is switched off until the sale and
    // could not be relied on to switch itself on. The holder must therefore stay active after a
    // purchase.
    auto& mark = holder.AddComponent<ShowWhile>();
    mark.target = &plate.gameObject();
    mark.condition = std::move(sold);
    plate.gameObject().SetActive(false);
    return plate.gameObject();
}

// Sold while its tag is hidden: a purchase hides the tag it paid.
std::function<bool()> TagHidden(CoinsNeeded& tag) {
    engine::Ref<GameObject> t(tag.gameObject());
    // Reads the tag's own switch, not its state in the hierarchy, so hiding the whole shop does
    // not look like a sale. A destroyed tag gives false, not sold.
    return [t] { return t && !t->activeSelf(); };
}

// Centres six places around 0 at a step of 239: place 0 lies at -597.5, place 3 at 119.5 and place
// 5 at 597.5. Enhancers take 0 to 2 and services 3 to 5.
float ItemX(int i) {
    return (i - 2.5f) * (kItemSize + kItemGap);
}

// A service: a button with its icon and caption that passes itself to `buy`.
GameObject& AddService(engine::Transform& row, const std::string& name, int i, const char* icon,
                       const std::string& caption, int price,
                       std::function<void(GameObject*)> buy) {
    auto& button =
        MakeButton(row, name, At({0.5f, 0.5f}, {ItemX(i), 0}, {kItemSize, kItemSize}), "");
    // Restyles the button's own image instead of adding another, so the click area stays the same.
    // Both this and the label below are dereferenced untested and rely on how MakeButton puts a
    // button together.
    auto& back = *button.gameObject().GetComponent<engine::UiImage>();
    back.SetSprite("panel");
    back.color = {1, 1, 1, 1};
    auto& b = button.transform();
    MakeImage(b, "Icon", At({0.5f, 1}, {0, -55}, {76, 76}), icon).raycastTarget = false;
    // The label has to be the button's first child. The icon was added after it and so comes
    // later; anything put in front of the label would break this lookup.
    auto& label = *b.GetChild(0)->gameObject().GetComponent<engine::Text>();
    label.SetText(caption);
    label.color = style::kText;
    label.autoSize = false;
    label.fontSize = style::kTextSmall;
    auto& labelRect = engine::RectTransform::Of(label.gameObject());
    // The caption moves to the lower part of the button, 8 to 72 above the bottom edge. The icon
    // covers 112 to 188, so two lines of small text do not reach it.
    labelRect.anchorMin = labelRect.anchorMax = {0.5f, 0};
    labelRect.sizeDelta = {kItemSize + 24, 64};
    labelRect.SetAnchoredPosition({0, 40});
    auto& tag = AddPriceTag(b, 32, price);
    // Same offset and height as the tag and a little wider, so the plate takes the tag's place
    // once that is hidden.
    AddSoldMark(b, button.gameObject(), At({0.5f, 0}, {0, -32}, {170, 56}), TagHidden(tag));
    engine::Ref<GameObject> self(button.gameObject());
    // Shared by the normal and the refused click, so both end in the same purchase call. A button
    // that is gone or hidden buys nothing.
    auto run = [self, buy] {
        if (self && self->activeInHierarchy()) buy(self.Get());
    };
    button.onClick.AddListener(run);
    // A greyed control is still clicked: the purchase then says why it is refused.
    button.gameObject().AddComponent<RefusedClick>().onRefusedClick = [self, run] {
        // Goes on only while a price can still be found on the button.
        if (self && CoinsNeeded::Of(*self)) run();
    };
    return button.gameObject();
}

// An empty ref is fine. It is cleared by hand so that it reads as empty at once, whether or not
// the object has already gone.
void Drop(engine::Ref<GameObject>& obj) {
    if (obj) engine::Destroy(obj.Get());
    obj = nullptr;
}

}  // namespace

ShopManager& AddShopScreen(engine::Transform& uiRoot, GameObject& cardTarget) {
    // On an object of its own outside the canvas, so hiding the screen does not switch the manager
    // off.
    auto& shop = GameObject::Create("ShopManager").AddComponent<ShopManager>();
    auto& root = MakeRect(uiRoot, "ShopCanvas", Fill());
    shop.shopObj = &root;
    shop.panel = &root;
    // Opaque: a greyed offer over the map's bright nodes could pass for a lit one.
    MakeBackdrop(root.transform(), "Dim", 1.0f);
    auto& r = root.transform();
    // The backdrop covers the map's bar: the coins show here as they do there.
    shop.coinText = &AddCoinPlate(r, "Coins", CoinPlacement());
    MakeText(r, "Title", At({0.5f, 1}, {0, -80}, {1100, 90}), Term("map_shop_title"),
             style::kTextTitle, style::kGold, engine::TextAnchor::MiddleCenter, true);
    // The height follows from the width by the art's proportions, so changing kCardWidth does not
    // distort the cards.
    const float h = kCardWidth * card_art::kArtHeight / card_art::kArtWidth;
    auto& cards =
        MakeRect(r, "Cards", At({0.5f, 0.5f}, {0, 170}, {5 * kCardWidth + 4 * kCardGap, h}));
    auto& items = MakeRect(r, "Items",
                           At({0.5f, 0.5f}, {0, -250}, {6 * kItemSize + 5 * kItemGap, kItemSize}));
    engine::Ref<ShopManager> leaving(shop);
    MakeButton(r, "CloseButton", At({0.5f, 0}, {0, 70}, {380, style::kButtonHeight}),
               Term("btn_map_leave"), [leaving] {
                   if (leaving) leaving->Leave();
               });

    // The function below is kept by the manager, which is not part of the canvas, so the rows may
    // go first. It holds them by Ref and gives up if either is missing.
    engine::Ref<GameObject> cardRow(cards), itemRow(items), target(cardTarget);
    // The sold marks of the cards' and enhancers' places, made again at each opening.
    auto marks = std::make_shared<std::vector<engine::Ref<GameObject>>>();
    // Only stored here: both rows stay empty until it is called. It can run many times, so it
    // clears what the last run left before it adds anything new. `marks` is shared through a
    // pointer, which is how one run finds the plates of the run before.
    shop.makeOffers = [cardRow, itemRow, target, h, marks](ShopManager& s) {
        if (!cardRow || !itemRow) return;
        engine::Ref<ShopManager> self(s);
        // A place sold before the app closed shows as it did right after the purchase.
        auto soldInVisit = [self](const char* place) {
            return [self, place] { return self && self->PlaceSold(place); };
        };
        for (auto& mark : *marks) Drop(mark);
        marks->clear();
        const engine::Vec2 markSize{200, 70};
        // Unsold offers of the last visit go; bought ones are on their way already.
        engine::Ref<UICard>* views[] = {&s.commonCard1UI, &s.commonCard2UI, &s.commonCard3UI,
                                        &s.rareCardUI, &s.epicCardUI};
        // Runs parallel to `views` and to ShopManager::kCardPlaces: index 3 is the rare card and 4
        // the epic one in all of them. Reorder one and the others must follow, or a card gets the
        // wrong price or sold mark.
        const int prices[] = {kEconomy.commonCardPrice, kEconomy.commonCardPrice,
                              kEconomy.commonCardPrice, kEconomy.rareCardPrice,
                              kEconomy.epicCardPrice};
        for (int i = 0; i < 5; ++i) {
            // A reference to the manager's own field, so the assignment further down replaces the
            // card the manager knows.
            auto& view = *views[i];
            if (view && !view->selected) engine::Destroy(&view->gameObject());
            auto& holder =
                MakeRect(cardRow->transform(), "Card" + std::to_string(i + 1),
                         At({0.5f, 0.5f}, {(i - 2) * (kCardWidth + kCardGap), 0}, {kCardWidth, h}));
            auto* card = engine::Instantiate<UICard>(
                card_view_template::CardViewTemplate(kCardWidth), &holder.transform());
            card->ResetToZero();
            auto& flight = card->gameObject().AddComponent<RotateMoveScale>();
            flight.target = target;
            flight.duration = 0.9f;
            flight.arcHeight = 220;
            flight.rotationSpeed = 360;
            AddPriceTag(card->transform(), 40, prices[i]);
            view = card;
            // The mark watches this very card through its own ref. The manager's field will point
            // to another card after the next call.
            engine::Ref<UICard> bought(card);
            // The plate is a child of the row and not of the card's holder, because it has to lie
            // beneath the cards. It therefore repeats the holder's position: -580 for the first
            // card, 580 for the last.
            marks->emplace_back(&AddSoldMark(
                cardRow->transform(), holder,
                At({0.5f, 0.5f}, {(i - 2) * (kCardWidth + kCardGap), 0}, markSize),
                [bought, reopened = soldInVisit(ShopManager::kCardPlaces[i])] {
                    return (bought && bought->selected) || reopened();
                }));
            marks->back()->transform().SetSiblingIndex(0);  // under the offers
        }
        engine::Ref<Enhancer>* widgets[] = {&s.enhancer1, &s.enhancer2, &s.enhancer3};
        enhancer_template::Look look{kItemSize, 110, 30, 22};
        for (int i = 0; i < 3; ++i) {
            auto& widget = *widgets[i];
            // A bought widget has lost its tag and sits in the run's row now.
            auto* tag =
                widget ? widget->gameObject().GetComponentInChildren<CoinsNeeded>(true) : nullptr;
            // A tag that is present but hidden counts as bought too, so such a widget is left
            // alone like one without a tag.
            if (tag && tag->gameObject().activeSelf()) engine::Destroy(&widget->gameObject());
            auto* enhancer = engine::Instantiate<Enhancer>(
                enhancer_template::EnhancerTemplate(look), &itemRow->transform());
            auto& rect = engine::RectTransform::Of(enhancer->gameObject());
            rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
            rect.SetAnchoredPosition({ItemX(i), 0});
            enhancer->isShop = true;
            enhancer->gameObject().AddComponent<ScaleMoveToTarget>();
            auto& price = AddPriceTag(enhancer->transform(), 32, kEconomy.enhancerPrice);
            // From here the manager knows only the new widget; a bought one lives on without this
            // field.
            widget = enhancer;
            // Its place's mark: the bought widget itself flies into the run's row.
            auto& place = MakeRect(itemRow->transform(), "Place" + std::to_string(i + 1),
                                   At({0.5f, 0.5f}, {ItemX(i), 0}, {kItemSize, kItemSize}));
            place.transform().SetSiblingIndex(0);
            // The whole place goes on the list, not just its plate, so dropping it removes the
            // watcher along with the plate.
            marks->emplace_back(&place);
            // `paid` answers right after the purchase, while the hidden tag still exists. Once the
            // tag is destroyed it turns false, and `reopened` has to answer from the manager's
            // record.
            AddSoldMark(place.transform(), place, At({0.5f, 0.5f}, {0, 0}, markSize),
                        [paid = TagHidden(price),
                         reopened = soldInVisit(ShopManager::kEnhancerPlaces[i])] {
                            return paid() || reopened();
                        });
        }
        // Services never leave the row, so the old ones can go whether they were sold or not, and
        // their sold plates, being children, go with them.
        Drop(s.healthButton);
        Drop(s.smithButton);
        Drop(s.keyButton);
        auto& row = itemRow->transform();
        s.healthButton = &AddService(row, "HealthButton", 3, "icon_health",
                                     LocalizationHelper::GetLocalizedText(
                                         "shop_heal", LocalizedValue(kEconomy.healAmount)),
                                     kEconomy.healPrice, [self](GameObject* b) {
                                         if (self) self->UseHealthItem(b);
                                     });
        // Healing has a condition besides its price: the squad must be able to gain health. The
        // smith and the key are given none here.
        if (CoinsNeeded* heal = CoinsNeeded::Of(*s.healthButton))
            heal->offered = [self] { return self && self->SquadCanGainHealth(); };
        s.smithButton = &AddService(row, "SmithButton", 4, "icon_smith", Term("shop_smith"),
                                    kEconomy.smithPrice, [self](GameObject* b) {
                                        if (self) self->PurchaseSmith(b);
                                    });
        s.keyButton = &AddService(row, "KeyButton", 5, "icon_key", Term("shop_key"),
                                  kEconomy.keyPrice, [self](GameObject* b) {
                                      if (self) self->PurchaseKey(b);
                                  });
    };
    return shop;
}

}  // namespace scenes
