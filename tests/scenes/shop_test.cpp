// The shop over the map, bought from with the pointer: each kind of offer with
// enough coins, exactly enough and one short; the big spender's count of one
// visit; sold offers and empty places; what it shows after each purchase (tags,
// greying, "Sold" marks, on a screen nothing of the map shows through), healing
// refused at full health, and a bought enhancer at the screen's centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/achievement_helper.h"
#include "core/const_keys.h"
#include "core/economy_rules.h"
#include "core/game_instance.h"
#include "core/save_keys.h"
#include "core/store_achievements.h"
#include "engine/random.h"
#include "engine/save_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/canvas_group.h"
#include "engine/input.h"
#include "engine/world.h"
#include "run/coins_needed.h"
#include "run/enhancer.h"
#include "run/map_canvas.h"
#include "run/map_generator.h"
#include "run/map_layout.h"
#include "run/map_node.h"
#include "run/map_save_data.h"
#include "run/shop_manager.h"
#include "run/ui_card.h"
#include "scenes/map_kit.h"
#include "scenes/scene_registry.h"
#include "ui/refusal_notice.h"
#include "support/app_fixture.h"
#include "support/object_lookup.h"

namespace {

using testing_support::Centre;
using testing_support::Child;

// Drives the shop with simulated clicks and checks the outcome in the save store, on the price
// tags and on the screen. The Shop fixture opens the map on a fresh run; a test then opens the
// shop, sets health and coins in the store, clicks an offer and reads the store again. The order
// matters, because an opening makes new offers, and the tags follow a changed store only once they
// are refreshed, which SetCoins does. ShopFromMap reaches the shop by walking to a map node
// instead. The last test needs no scene: it feeds scripted random numbers to the draw of
// enhancers.
enum class Kind { Card, Enhancer, Healing, Smith, Key };

class Shop : public testing_support::AppFixture {
protected:
    // The base set-up has to come first, because OpenMap writes the fresh run into the store.
    void SetUp() override {
        AppFixture::SetUp();
        OpenMap();
    }
    // The run is saved before the scene opens, so that the map starts from it. A failed ASSERT
    // leaves only this function; when that happens within SetUp, GoogleTest skips the test's body.
    void OpenMap() {
        map_kit::SaveFreshRun(store());
        OpenGameScene("Map");
        RunFor(0.5f);
        ASSERT_NE(ShopManager::Instance, nullptr);
    }
    // Looks the instance up at each call, so it stays right when a test opens the map scene again.
    ShopManager& shop() { return *ShopManager::Instance; }
    // Counts as a new visit: the offers are made anew, the sold marks go and usedCoin returns to
    // zero. Take references to cards and enhancers after this call, since unsold ones from the
    // visit before are destroyed.
    void Open() {
        MapCanvas::Instance->ShowShop();
        RunFrames(2);
    }
    // One control stands for each kind: the first common card and the first enhancer speak for
    // their groups.
    engine::GameObject& OfferOf(Kind kind) {
        switch (kind) {
            case Kind::Card:
                return shop().commonCard1UI->gameObject();
            case Kind::Enhancer:
                return shop().enhancer1->gameObject();
            case Kind::Healing:
                return *shop().healthButton;
            case Kind::Smith:
                return *shop().smithButton;
            case Kind::Key:
                return *shop().keyButton;
        }
        // Not reached for the five kinds above; it gives the function a value on the path after
        // the switch.
        return *shop().keyButton;
    }
    // ASSERT cannot be used in a function that returns a value, so a missing tag is reported here
    // and the price becomes 0.
    int PriceOf(engine::GameObject& offer) {
        CoinsNeeded* tag = CoinsNeeded::Of(offer);
        EXPECT_NE(tag, nullptr);
        return tag ? tag->coinsNeeded : 0;
    }
    // Saving changes only the stored sum. The two updates carry it to the shown count and to the
    // tags, so an offer is already greyed or freed when the next click comes.
    void SetCoins(int coins) {
        store().Save(ConstKeys::COINS, coins);
        MapCanvas::Instance->UpdateCoins(coins);  // as every change of the coins does
        CoinsNeeded::UpdateAll();
        RunFrames(1);
    }
    // Reads the store and not the text on screen, which takes time to count to a new sum.
    int Coins() { return store().LoadInt(ConstKeys::COINS, 0); }
    // Goes through the pointer, so greying, sold state and refusal all have their say. It checks
    // nothing itself: a refused click returns in the same way as a purchase.
    void Buy(engine::GameObject& offer) {
        Click(Centre(offer));
        RunFor(0.2f);
    }
    std::string HealthKey(int member) {
        return SquadHealthKey(shop().squadProfileList.at(static_cast<size_t>(member))->squadId);
    }
    int MaxHealth(int member) {
        return shop().squadProfileList.at(static_cast<size_t>(member))->health;
    }
    // Healing is sold only to a squad that can gain health.
    void Hurt() { store().Save(HealthKey(0), MaxHealth(0) - 20); }
    // Every offer of the shop by name, in the order of the screen.
    std::vector<std::pair<std::string, engine::GameObject*>> Offers() {
        // These are plain pointers into the current opening, so the list has to be built again
        // after the next one.
        auto& s = shop();
        return {{"common 1", &s.commonCard1UI->gameObject()},
                {"common 2", &s.commonCard2UI->gameObject()},
                {"common 3", &s.commonCard3UI->gameObject()},
                {"rare", &s.rareCardUI->gameObject()},
                {"epic", &s.epicCardUI->gameObject()},
                {"enhancer 1", &s.enhancer1->gameObject()},
                {"enhancer 2", &s.enhancer2->gameObject()},
                {"enhancer 3", &s.enhancer3->gameObject()},
                {"healing", s.healthButton.Get()},
                {"smith", s.smithButton.Get()},
                {"key", s.keyButton.Get()}};
    }
    // The "Sold" mark shown for an offer: on the service itself, or in the
    // place a card or an enhancer flew from.
    int SoldMarksShowing() {
        int n = 0;
        // Walks the whole tree under the panel with a stack of its own. A mark that exists but is
        // hidden, by itself or by a parent, is not counted.
        std::vector<engine::GameObject*> stack{shop().panel.Get()};
        while (!stack.empty()) {
            engine::GameObject* g = stack.back();
            stack.pop_back();
            if (g->name() == "Sold" && g->activeInHierarchy()) ++n;
            for (engine::Transform* t : g->transform().children()) stack.push_back(&t->gameObject());
        }
        return n;
    }
};

// The coins of a case are relative to the price found on the tag: at a price of 30, a spare of 10,
// 0 or -1 means 40, 30 or 29 coins.
struct PurchaseCase {
    const char* name;
    Kind kind;
    int spare;  // coins beyond the price; -1 is one short
    bool bought;
};

TEST_F(Shop, EachOfferIsBoughtWithEnoughOrExactlyEnoughCoinsAndNotOneShort) {
    const PurchaseCase cases[] = {
        {"card, enough", Kind::Card, 10, true},
        {"card, exactly", Kind::Card, 0, true},
        {"card, one short", Kind::Card, -1, false},
        {"enhancer, enough", Kind::Enhancer, 10, true},
        {"enhancer, exactly", Kind::Enhancer, 0, true},
        {"enhancer, one short", Kind::Enhancer, -1, false},
        {"healing, enough", Kind::Healing, 10, true},
        {"healing, exactly", Kind::Healing, 0, true},
        {"healing, one short", Kind::Healing, -1, false},
        {"smith, enough", Kind::Smith, 10, true},
        {"smith, exactly", Kind::Smith, 0, true},
        {"smith, one short", Kind::Smith, -1, false},
        {"key, enough", Kind::Key, 10, true},
        {"key, exactly", Kind::Key, 0, true},
        {"key, one short", Kind::Key, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Clears what the case before delivered. A key kept from it would make the count 2
            // where the check expects 1, and an enhancer already owned would look delivered
            // without a purchase. The block ends the transaction before the shop opens.
            engine::SaveStore::Transaction tx(store());
            store().Save(ConstKeys::SMITH_KEY, 0);
            store().Save(ConstKeys::UNLOCK_KEY, 0);
            store().SaveEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED, {});
            store().Save(ConstKeys::INVENTORY, engine::StringList{});
        }
        Open();
        // All three members are 10 short, so healing is on sale in every case. This stands before
        // SetCoins, whose refresh of the tags takes the new health into account. The amount
        // expected further down relies on healAmount being at most 10, as healing stops at the
        // maximum.
        for (int m = 0; m < 3; ++m) store().Save(HealthKey(m), MaxHealth(m) - 10);
        engine::GameObject& offer = OfferOf(c.kind);
        ASSERT_TRUE(offer.activeInHierarchy());
        const int price = PriceOf(offer);
        // With a price of 0 the case of one short would ask for -1 coins and prove nothing.
        ASSERT_GT(price, 0);
        SetCoins(price + c.spare);
        std::string cardId, cardList;
        int enhancerKind = -1;
        if (c.kind == Kind::Card) {
            // The list the card will go to is asked for before the click, because the purchase
            // itself can change the answer. No destination gives an empty text, which the ASSERT
            // stops.
            cardId = shop().commonCard1UI->cardData->cardId;
            cardList = UICard::Destination(cardId).value_or("");
            ASSERT_FALSE(cardList.empty());
        }
        if (c.kind == Kind::Enhancer)
            enhancerKind = static_cast<int>(shop().enhancer1->enhancerData->enhancerItem);

        // Leaves only the messages of this one click to be counted.
        log.Clear();
        Buy(offer);
        if (!c.bought) {
            // A greyed offer still takes the click, to say on screen why it is refused.
            EXPECT_EQ(log.Count(engine::LogLevel::Info, "Not enough coins"), 1);
            ASSERT_NE(RefusalNotice::Instance, nullptr);
            EXPECT_TRUE(RefusalNotice::Instance->IsShowing());
            EXPECT_EQ(RefusalNotice::Instance->line->text, "Not enough coins");
            // Buy has already run 0.2 s of the notice's time, so another full kShowSeconds takes
            // the clock past its end.
            RunFor(RefusalNotice::kShowSeconds);
            EXPECT_FALSE(RefusalNotice::Instance->IsShowing());
        }

        // At a price of 30, a purchase with 40 coins leaves the spare 10, while a refusal with 29
        // leaves all 29.
        EXPECT_EQ(Coins(), c.bought ? c.spare : price + c.spare);
        bool delivered = false;
        switch (c.kind) {
            case Kind::Card: {
                const auto ids = store().LoadStringList(cardList, {});
                // Looks in the list named before the purchase, so a card that went elsewhere
                // counts as not delivered.
                delivered = std::find(ids.begin(), ids.end(), cardId) != ids.end();
                break;
            }
            case Kind::Enhancer: {
                const auto owned =
                    store().LoadEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED, {});
                delivered = std::find(owned.begin(), owned.end(), enhancerKind) != owned.end();
                break;
            }
            case Kind::Healing:
                delivered = store().LoadInt(HealthKey(0), 0) ==
                            MaxHealth(0) - 10 + kEconomy.healAmount;
                break;
            case Kind::Smith:
                delivered = store().LoadInt(ConstKeys::SMITH_KEY, 0) == 1;
                break;
            case Kind::Key:
                delivered = store().LoadInt(ConstKeys::UNLOCK_KEY, 0) == 1;
                break;
        }
        // Checked in both directions: a refused click must not deliver either.
        EXPECT_EQ(delivered, c.bought);
        if (c.bought) {
            // Every tag still on sale is refreshed: with nothing left, all are grey.
            for (CoinsNeeded* tag : engine::FindObjectsOfType<CoinsNeeded>()) {
                // The button is looked for on the tag's object and its parents. Only the cases
                // with exactly the price are checked, because 10 spare coins might still pay for
                // something.
                auto* button = tag->gameObject().GetComponentInParent<engine::Button>();
                if (button && c.spare == 0 && tag->coinsNeeded > 0) {
                    SCOPED_TRACE(tag->gameObject().transform().parent()->gameObject().name());
                    EXPECT_FALSE(button->interactable);
                }
            }
        }
    }
}

TEST_F(Shop, HealingStopsAtEachMembersMaximumForTheWholeSquad) {
    Open();
    // The lines below use members 0 to 2, and at() would throw on a shorter list.
    ASSERT_EQ(shop().squadProfileList.size(), 3u);
    // Member 0 lacks only 2, so it shows the stop at the maximum; member 1 starts at 1 and shows
    // the full amount added.
    store().Save(HealthKey(0), MaxHealth(0) - 2);
    store().Save(HealthKey(1), 1);
    SetCoins(1000);
    Buy(*shop().healthButton);
    // Set after the healing, which would otherwise have raised it. The cost of 10 below then meets
    // 6: 6 - 10 = -4, which is lifted to 1.
    store().Save(HealthKey(2), 6);
    EXPECT_EQ(store().LoadInt(HealthKey(0), 0), MaxHealth(0));
    EXPECT_EQ(store().LoadInt(HealthKey(1), 0), 1 + kEconomy.healAmount);
    // Only a battle fells a member: a cost leaves at least 1.
    shop().ReduceHealth(-10);
    EXPECT_EQ(store().LoadInt(HealthKey(2), -1), 1);
    // The healing left this member at 1 + healAmount; with a healAmount of 10 or less, taking 10
    // away also ends at the floor of 1.
    EXPECT_EQ(store().LoadInt(HealthKey(1), -1), 1);
}

TEST_F(Shop, TheBigSpenderCountsOneVisitsItemsAndCardsButNoEnhancers) {
    // The reports are kept statically, so those made earlier have to be cleared before counting.
    AchievementHelper::ClearReported();
    // Counts the reports instead of asking whether there is one, so that a second report would
    // show.
    auto reports = [] {
        const auto& r = AchievementHelper::Reported();
        return std::count(r.begin(), r.end(), StoreAchievements::ACH_BIG_SPENDER);
    };
    Open();
    // Comes before SetCoins, so that the refresh there finds someone to heal and frees the
    // control.
    Hurt();
    SetCoins(10'000);
    // Bought first, while the count is still 0, so that an enhancer wrongly added to it would show
    // at once.
    Buy(shop().enhancer1->gameObject());
    EXPECT_EQ(shop().usedCoin, 0);
    int spent = 0;
    engine::GameObject* items[] = {shop().healthButton.Get(), shop().smithButton.Get(),
                                   &shop().commonCard1UI->gameObject(), shop().keyButton.Get()};
    // The report is expected with the purchase that brings the sum to 100 or more, and not before.
    // The loop stops there; the ASSERT after it catches prices so low that four items do not reach
    // 100.
    for (engine::GameObject* item : items) {
        // Read while the item is still on sale, since selling it changes its control.
        const int price = PriceOf(*item);
        Buy(*item);
        spent += price;
        EXPECT_EQ(shop().usedCoin, spent);
        EXPECT_EQ(reports(), spent >= 100 ? 1 : 0) << "after " << spent << " coins";
        if (spent >= 100) break;
    }
    ASSERT_GE(spent, 100);

    // The count starts again with the visit, so a single healing below 100 coins must not add a
    // second report.
    Open();
    EXPECT_EQ(shop().usedCoin, 0);
    Buy(*shop().healthButton);
    EXPECT_LT(shop().usedCoin, 100);
    EXPECT_EQ(reports(), 1);
}

TEST_F(Shop, ASoldOfferStaysSoldUntilTheNextOpening) {
    Open();
    Hurt();
    SetCoins(1000);
    Buy(*shop().healthButton);
    const int afterFirst = Coins();
    // Proves that the first click did pay; otherwise the unchanged sums further down would hold
    // for a shop that sells nothing.
    ASSERT_LT(afterFirst, 1000);
    // Another purchase refreshes every tag; the sold control must not come back.
    Buy(*shop().smithButton);
    const int afterSecond = Coins();
    Buy(*shop().healthButton);
    // Calls the purchase directly, past the button, so the sold state must be kept by the shop's
    // method as well as by the disabled control.
    shop().UseHealthItem(shop().healthButton.Get());
    EXPECT_EQ(Coins(), afterSecond);
    auto* button = shop().healthButton->GetComponent<engine::Button>();
    EXPECT_FALSE(button->interactable);

    Open();
    // On sale again only because someone is still hurt: Hurt took 20, and the one healing so far
    // must have given back less than that.
    EXPECT_TRUE(shop().healthButton->GetComponent<engine::Button>()->interactable);
    Buy(*shop().healthButton);
    EXPECT_LT(Coins(), afterSecond);
}

TEST_F(Shop, ANewOpeningMakesNewOffersAndKeepsWhatWasBought) {
    Open();
    SetCoins(1000);
    // A Ref turns false once its object is destroyed, which lets the checks after the next opening
    // tell kept widgets from discarded ones.
    engine::Ref<Enhancer> bought = shop().enhancer1;
    engine::Ref<Enhancer> unsold = shop().enhancer2;
    engine::Ref<UICard> unsoldCard = shop().commonCard2UI;
    Buy(bought->gameObject());
    RunFor(1.5f);  // the flight into the run's row
    const int coins = Coins();
    Buy(bought->gameObject());  // sold: a second click pays nothing
    EXPECT_EQ(Coins(), coins);

    Open();
    EXPECT_TRUE(bought);  // the run's enhancer stays where it flew
    EXPECT_FALSE(unsold);
    EXPECT_FALSE(unsoldCard);
    // The bought widget still exists, so a different pointer does mean a new widget and not a
    // reused address.
    EXPECT_NE(shop().enhancer1.Get(), bought.Get());
    ASSERT_NE(CoinsNeeded::Of(shop().enhancer1->gameObject()), nullptr);
    Buy(shop().enhancer1->gameObject());
    EXPECT_LT(Coins(), coins);
}

TEST_F(Shop, AnOfferPlaceWithoutARecordIsHiddenWithItsTag) {
    // Every kind owned but one, and every Epic card already among the spare cards.
    const auto& catalogue = GameInstance::Instance->EnhancerDataList;
    ASSERT_FALSE(catalogue.empty());
    // Compares kinds and not records below, because a catalogue may hold several records of one
    // kind and all of them must count as owned.
    const auto last = catalogue.back()->enhancerItem;
    std::vector<int> owned;
    for (const auto& e : catalogue)
        if (e->enhancerItem != last) owned.push_back(static_cast<int>(e->enhancerItem));
    engine::StringList spare;
    for (const auto& card : GameInstance::Instance->CardDataList)
        if (card->cardRarity == CardData::CardRarity::Epic) spare.push_back(card->cardId);
    // Both lists are saved before Open, since the offers are drawn at the opening.
    store().SaveEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED, owned);
    store().Save(ConstKeys::INVENTORY, spare);
    Open();
    EXPECT_TRUE(shop().enhancer1->gameObject().activeInHierarchy());
    // The one kind left fills the first place; the other two find no candidate and are hidden. The
    // rare card stays, as only Epic cards were put among the spare ones.
    EXPECT_EQ(shop().enhancer1->enhancerData->enhancerItem, last);
    EXPECT_FALSE(shop().enhancer2->gameObject().activeInHierarchy());
    EXPECT_FALSE(shop().enhancer3->gameObject().activeInHierarchy());
    EXPECT_FALSE(shop().epicCardUI->gameObject().activeInHierarchy());
    EXPECT_TRUE(shop().rareCardUI->gameObject().activeInHierarchy());
    // A hidden place sells nothing, and its tag is out of every refresh.
    for (CoinsNeeded* tag : engine::FindObjectsOfType<CoinsNeeded>())
        EXPECT_TRUE(tag->gameObject().activeInHierarchy());
}

// Owning everything does not empty the shop: when no unowned kind is left, the draw starts again
// from all of them. The third place being shown means that at least three were offered.
TEST_F(Shop, WithEveryKindOwnedTheShopOffersFromAllKinds) {
    std::vector<int> owned;
    for (const auto& e : GameInstance::Instance->EnhancerDataList)
        owned.push_back(static_cast<int>(e->enhancerItem));
    store().SaveEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED, owned);
    Open();
    EXPECT_TRUE(shop().enhancer3->gameObject().activeInHierarchy());
    const auto one = shop().GetRandomEnhancers(1);
    EXPECT_EQ(one.size(), 1u);
}

TEST_F(Shop, AfterEachPurchaseEveryOfferShowsWhetherItCanBeBoughtOnAnOpaqueScreen) {
    Open();
    Hurt();
    SetCoins(300);
    // The screen covers the map: an opaque backdrop over the whole window.
    auto* backdrop = Child(*shop().panel, "Dim");
    ASSERT_NE(backdrop, nullptr);
    const engine::Rect cover = engine::RectTransform::Of(*backdrop).GetScreenRect();
    EXPECT_LE(cover.x, 0);
    EXPECT_LE(cover.y, 0);
    EXPECT_GE(cover.x + cover.w, engine::Screen::width());
    EXPECT_GE(cover.y + cover.h, engine::Screen::height());
    // Opacity comes from two sources, the image's own colour and the canvas groups it stands
    // under; either one below 1 would let the map show through.
    EXPECT_EQ(backdrop->GetComponent<engine::UiImage>()->color.a, 1);
    EXPECT_EQ(engine::CanvasGroup::AlphaAt(*backdrop), 1);
    // The coins stay in sight over it: on the shop screen, inside the window.
    ASSERT_NE(shop().coinText, nullptr);
    engine::GameObject& coins = shop().coinText->gameObject();
    EXPECT_TRUE(coins.activeInHierarchy());
    EXPECT_TRUE(engine::RectTransform::Of(*backdrop).GetScreenRect().Contains(Centre(coins)));
    // The text is read only after the count has had time to finish; straight after a purchase it
    // could still show a sum in between.
    auto coinsShown = [&] {
        RunFor(1.0f);  // the count runs to the new sum, a bought card or enhancer lands
        return shop().coinText->text;
    };
    EXPECT_EQ(coinsShown(), "300");

    struct Step {
        const char* bought;
        int coinsLeft;
    };
    // 300 - 110 - 90 - 70 - 30: the last purchase leaves nothing.
    const Step steps[] = {{"epic", 190}, {"enhancer 1", 100}, {"rare", 30}, {"healing", 0}};
    std::vector<std::string> sold;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("after buying ") + step.bought);
        // Offers is built anew for each step, and the name picks out the one control to click.
        for (auto& [name, offer] : Offers())
            if (name == step.bought) Buy(*offer);
        sold.push_back(step.bought);
        // The sums follow the steps: 300 - 110 = 190, 190 - 90 = 100, 100 - 70 = 30, 30 - 30 = 0.
        ASSERT_EQ(Coins(), step.coinsLeft);
        EXPECT_EQ(coinsShown(), std::to_string(step.coinsLeft));
        EXPECT_EQ(SoldMarksShowing(), static_cast<int>(sold.size()));
        for (auto& [name, offer] : Offers()) {
            // Sold offers are left out, since the rule for tags and greying holds only for what
            // can still be bought.
            if (std::find(sold.begin(), sold.end(), name) != sold.end()) continue;
            SCOPED_TRACE(name);
            CoinsNeeded* tag = CoinsNeeded::Of(*offer);
            ASSERT_NE(tag, nullptr);
            // Having exactly the price is enough: after the rare card 30 coins are left, and
            // healing at 30 must still be shown as affordable.
            const bool affordable = Coins() >= tag->coinsNeeded;
            EXPECT_EQ(tag->coinText->color.r, affordable ? 1.0f : 0.5f);
            const engine::Color tint = engine::CanvasGroup::TintAt(*offer);
            EXPECT_EQ(tint.r, affordable ? 1.0f : CoinsNeeded::kUnaffordableDim);
            // Dimmed, never faded: the offer stays opaque, its price undimmed.
            EXPECT_EQ(engine::CanvasGroup::AlphaAt(*offer), 1);
            EXPECT_EQ(engine::CanvasGroup::TintAt(tag->coinText->gameObject()).r, 1);
        }
    }
    // A click on a sold control pays nothing and is not refused: it is marked sold.
    log.Clear();
    // With 500 coins the price cannot be what stops the click, so an unchanged sum shows the sold
    // state at work.
    SetCoins(500);
    Buy(*shop().healthButton);
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Not enough coins"), 0);
    // A new opening sells again: no mark is left over from the last visit.
    Open();
    EXPECT_EQ(SoldMarksShowing(), 0);
}

TEST_F(Shop, HealingIsRefusedAtFullHealthAndSoldOnceSomeoneIsHurt) {
    Open();
    // More than healing costs, so the greying below can only come from the squad's full health.
    SetCoins(500);
    engine::GameObject& heal = *shop().healthButton;
    CoinsNeeded& tag = *CoinsNeeded::Of(heal);
    EXPECT_EQ(engine::CanvasGroup::TintAt(heal).r, CoinsNeeded::kUnaffordableDim);
    EXPECT_EQ(tag.coinText->color.r, 0.5f);
    const engine::Vec3 home = heal.transform().localPosition();
    log.Clear();
    // Clicks without Buy, whose 0.2 s of waiting could run past the moment to look at: a third of
    // the way into the shake.
    Click(Centre(heal));
    RunFor(RefusalNotice::kShakeSeconds / 3);
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "The squad is at full health"), 1);
    ASSERT_NE(RefusalNotice::Instance, nullptr);
    EXPECT_TRUE(RefusalNotice::Instance->IsShowing());
    EXPECT_EQ(RefusalNotice::Instance->line->text, "The squad is at full health");
    // The refused control shakes and comes back to its place.
    EXPECT_NE(heal.transform().localPosition().x, home.x);
    // Together with the third already run this is longer than the shake, so the control must be
    // back at exactly the position it had.
    RunFor(RefusalNotice::kShakeSeconds);
    EXPECT_EQ(heal.transform().localPosition(), home);

    // Hurt only writes to the store; the opening after it is what lets the control see the change.
    Hurt();
    Open();
    EXPECT_EQ(engine::CanvasGroup::TintAt(*shop().healthButton).r, 1);
    Buy(*shop().healthButton);
    EXPECT_EQ(Coins(), 500 - kEconomy.healPrice);
}

TEST_F(Shop, ACardWithNoPlaceToGoIsRefusedOnScreenAndNotPaid) {
    Open();
    SetCoins(500);
    // Every deck slot locked, and the offered card among the spare cards already.
    UICard& card = *shop().commonCard1UI;
    // Changed after Open, so that the card is already on offer when its places vanish. No deck
    // slot is unlocked, and a card already among the spare ones cannot be added there again.
    store().Save(ConstKeys::DEFAULT_UNLOCKED_SLOT, 0);
    store().Save(ConstKeys::INVENTORY, engine::StringList{card.cardData->cardId});
    Buy(card.gameObject());
    EXPECT_EQ(Coins(), 500);
    // Still not selected, so the refusal has not marked the card as sold.
    EXPECT_FALSE(card.selected);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "No place for the card"), 1);
    ASSERT_NE(RefusalNotice::Instance, nullptr);
    EXPECT_EQ(RefusalNotice::Instance->line->text,
              "No room for this card: free a deck slot or a spare place first");
}

TEST_F(Shop, ABoughtEnhancerShowsLargeAtTheScreensCentreAtEveryWindowSize) {
    struct Size {
        int w, h;
    };
    for (Size size : {Size{1280, 720}, Size{1024, 768}, Size{1920, 1080}, Size{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        // The size is set before the map opens, so the scene is laid out for it from the start.
        // OpenMap also saves a fresh run, which keeps the purchase of one size out of the next.
        engine::Screen::SetSize(size.w, size.h);
        OpenMap();
        Open();
        SetCoins(500);
        engine::GameObject& widget = shop().enhancer2->gameObject();
        // Measured before the click, because the purchase moves and enlarges this same widget.
        const engine::Rect before = engine::RectTransform::Of(widget).GetScreenRect();
        Click(Centre(widget));
        RunFor(0.25f);  // within the half second it shows there
        const engine::Rect shown = engine::RectTransform::Of(widget).GetScreenRect();
        // At 1280 x 720 the centre is 640, 360, with 2 pixels allowed to either side.
        EXPECT_NEAR(shown.x + shown.w / 2, size.w / 2.0f, 2);
        EXPECT_NEAR(shown.y + shown.h / 2, size.h / 2.0f, 2);
        EXPECT_NEAR(shown.w, 2 * before.w, 2);
    }
    // The window size is shared by the whole process, so it is put back for the tests that follow.
    engine::Screen::SetSize(1280, 720);
}

// A map whose next layer is all shops: the player walks there and buys.
class ShopFromMap : public testing_support::AppFixture {};

TEST_F(ShopFromMap, ANodeWalkedToOpensTheShopAndAClickBuysFromIt) {
    map_kit::SaveFreshRun(store());
    // A fixed seed gives the same layout on each run of the test.
    engine::Random::Seed(11);
    MapLayout layout = map_rules::GenerateMap();
    for (auto& node : layout.layers[1]) node.type = NodeType::Shop;
    // Stored after SaveFreshRun and before the scene opens, so that the map shown is this one with
    // its layer of shops.
    store().SaveJson(ConstKeys::MAP_SAVE_DATA, MapSaveData::Of(layout, 0, 0).ToJson());
    store().Save(ConstKeys::COINS, 500);
    store().Save(ConstKeys::UNLOCK_KEY, 0);
    OpenGameScene("Map");
    RunFor(0.5f);
    ASSERT_NE(ShopManager::Instance, nullptr);
    EXPECT_FALSE(ShopManager::Instance->IsOpen());
    MapNode* start = map_kit::Squad()->currentNode.Get();
    ASSERT_NE(start, nullptr);
    MapNode* shopNode = nullptr;
    // Not every node of the layer need be joined to the start, so the first one that IsValidMove
    // allows is taken.
    for (size_t i = 0; i < layout.layers[1].size() && !shopNode; ++i) {
        MapNode* n = map_kit::Node(1, static_cast<int>(i));
        if (n && map_kit::Generator()->IsValidMove(start, n)) shopNode = n;
    }
    ASSERT_NE(shopNode, nullptr);

    Click(map_kit::ScreenOf(*shopNode));
    // Leaves time for the squad to walk to the node and for the shop to open on arrival.
    RunFor(3.0f);
    EXPECT_EQ(map_kit::Squad()->currentNode.Get(), shopNode);
    ShopManager& shop = *ShopManager::Instance;
    ASSERT_TRUE(shop.IsOpen());
    ASSERT_TRUE(shop.keyButton);
    const int price = CoinsNeeded::Of(*shop.keyButton)->coinsNeeded;
    Click(Centre(*shop.keyButton));
    RunFor(0.2f);
    EXPECT_EQ(store().LoadInt(ConstKeys::UNLOCK_KEY, 0), 1);
    EXPECT_EQ(store().LoadInt(ConstKeys::COINS, 0), 500 - price);
    // The key counts toward the visit's spending, which began at 0 with this opening.
    EXPECT_EQ(shop.usedCoin, price);
}

}  // namespace

namespace {

// Sets only the kind. The test tells records apart by their pointers, so two records of one kind
// remain distinct.
EnhancerDataPtr Record(EnhancerData::EnhancerItem kind) {
    auto e = std::make_shared<EnhancerData>();
    e->enhancerItem = kind;
    return e;
}

// The number of picks is itself an expectation: one fewer than the candidates, however many are
// asked for. Four candidates take three draws even when only two are offered.
struct DrawCase {
    const char* name;
    std::vector<int> owned;
    int count;
    std::vector<int> picks;     // the scripted draws, in order
    std::vector<size_t> order;  // the catalogue positions offered
};

TEST(ShopEnhancerDraw, OneRecordPerUnownedKindShuffledAndCut) {
    using K = EnhancerData::EnhancerItem;
    // Two records of the first kind: only the first is a candidate.
    const std::vector<EnhancerDataPtr> catalogue = {
        Record(static_cast<K>(0)), Record(static_cast<K>(0)), Record(static_cast<K>(1)),
        Record(static_cast<K>(2)), Record(static_cast<K>(3))};
    // First case traced: the candidates stand at 0, 2, 3, 4; swapping places 3 and 0 gives 4, 2,
    // 3, 0, the next pick changes nothing, and swapping places 1 and 0 gives 2, 4, 3, 0. Cut to
    // three, that is 2, 4, 3.
    const DrawCase cases[] = {
        // n = 4: k = 0 swaps 3 and 0; n = 3: k = 2 stays; n = 2: k = 0 swaps 1 and 0.
        {"nothing owned", {}, 3, {0, 2, 0}, {2, 4, 3}},
        {"one kind owned", {1}, 3, {2, 0}, {3, 0, 4}},
        {"one kind left", {0, 1, 2}, 1, {}, {4}},
        {"every kind owned: all kinds again", {0, 1, 2, 3}, 2, {3, 2, 1}, {0, 2}},
        {"fewer kinds than asked", {0, 1}, 3, {0}, {4, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        size_t next = 0;
        std::vector<std::pair<int, int>> asked;
        DrawSource rng;
        rng.value = [] { return 0.0f; };
        // Notes the bounds asked for and answers from the script. A draw beyond its end gets the
        // lower bound and is still noted, so the count of draws below exposes it.
        rng.range = [&](int lo, int hi) {
            asked.emplace_back(lo, hi);
            return next < c.picks.size() ? c.picks[next++] : lo;
        };
        const auto drawn = ShopManager::DrawEnhancers(catalogue, c.owned, c.count, rng);
        // Turns the drawn records back into catalogue positions by pointer. A record from
        // elsewhere would give 5, the catalogue's size, which no case expects.
        std::vector<size_t> at;
        for (const auto& d : drawn)
            at.push_back(static_cast<size_t>(std::find(catalogue.begin(), catalogue.end(), d) -
                                             catalogue.begin()));
        EXPECT_EQ(at, c.order);
        EXPECT_EQ(next, c.picks.size());
        // One draw per swap, each over the part not yet settled.
        ASSERT_EQ(asked.size(), c.picks.size());
        // Three draws mean four candidates, so the bounds must be (0, 4), (0, 3) and (0, 2). The
        // upper bound is exclusive, and the second check holds the script itself to it.
        int n = static_cast<int>(asked.size()) + 1;
        for (size_t i = 0; i < asked.size(); ++i, --n) {
            EXPECT_EQ(asked[i], std::make_pair(0, n));
            EXPECT_LT(c.picks[i], n);
        }
    }
}

}  // namespace
