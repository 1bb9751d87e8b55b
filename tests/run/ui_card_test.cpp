// The card view on its own canvas over the map: its face by type, rarity and
// form, the upgraded preview by the right button and by the smith's calls,
// the growth under the pointer, the inventory drag, and a shop card's
// purchase with its price tag.
#include "run/ui_card.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/achievement_helper.h"
#include "core/const_keys.h"
#include "core/store_achievements.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"
#include "run/coins_needed.h"
#include "run/inventory_manager.h"
#include "run/map_canvas.h"
#include "run/shop_manager.h"
#include "scenes/card_view_template.h"
#include "scenes/map_kit.h"
#include "scenes/ui_builder.h"
#include "support/app_fixture.h"
#include "support/card_face_cases.h"
#include "support/object_lookup.h"
#include "ui/rotate_move_scale.h"

namespace {

using CardType = CardData::CardType;
using DiceType = CardData::DiceType;
using Rarity = CardData::CardRarity;
using testing_support::Centre;
using namespace ui_builder;

// "strike" shows its own terms; the rest of the record is the test's.
CardDataPtr Record(CardType type = CardType::Attack, Rarity rarity = Rarity::Common) {
    // Base and upgraded values all differ, so a text taken from the wrong form shows: energy 2 or
    // 3, slot one "2-4" or "Even", slot two "5" or "7*". The second slot's values matter only
    // where a test sets hasTwoSlots. Each call makes a new record, which a test may change freely.
    auto d = std::make_shared<CardData>();
    d->cardId = "strike";
    d->cardDescription = "strike_desc";
    d->cardType = type;
    d->cardRarity = rarity;
    d->energyCount = 2;
    d->energyCountUpgraded = 3;
    d->slot1DiceType = DiceType::Ranges;
    d->slot1MinRange = 2;
    d->slot1MaxRange = 4;
    d->slot1UpgradedDiceType = DiceType::Even;
    d->slot2DiceType = DiceType::Single;
    d->slot2SingleValue = 5;
    d->slot2UpgradedDiceType = DiceType::Added;
    d->slot2UpgradedAddedNumber = 7;
    return d;
}

// A target that takes a dropped card, as an inventory slot does.
class DropSlot : public engine::Component, public engine::IDropHandler {
public:
    int drops = 0;
    void OnDrop(engine::PointerEventData& e) override {
        ++drops;
        // The dragged object may be missing or may not be a card; the drop is still counted.
        // Changing originalParent is how a slot accepts the card, since the card settles under
        // that parent when its drag ends.
        if (auto* card = e.pointerDrag ? e.pointerDrag->GetComponent<UICard>() : nullptr)
            card->originalParent = &gameObject();
    }
};

// The test canvas holds two places of card size: holder_, where MakeCard puts each new card, and
// other_, which takes drops. The Map scene is opened beneath it because the card works with that
// scene's store, shop and inventory.
class UICardTest : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The run has to be saved before the map opens, because the scene is built from it.
        map_kit::SaveFreshRun(store());
        OpenGameScene("Map");
        RunFor(0.2f);
        engine::BuildScope build;
        auto& canvas = MakeCanvas("TestCanvas", 50);
        canvas_ = &canvas.gameObject();
        holder_ = &MakeRect(canvas.transform(), "Holder", At({0.3f, 0.5f}, {0, 0}, {290, 408}));
        other_ = &MakeRect(canvas.transform(), "Other", At({0.7f, 0.5f}, {0, 0}, {290, 408}));
        other_->AddComponent<engine::UiImage>();  // something the pointer hits
        other_->AddComponent<DropSlot>();
    }
    UICard& MakeCard(CardDataPtr data, bool upgraded = false) {
        engine::BuildScope build;
        auto* card = engine::Instantiate<UICard>(card_view_template::CardViewTemplate(290),
                                                 &holder_->transform());
        // The form is set before Init, so the face is written for the right form from the start.
        card->upgraded = upgraded;
        card->Init(std::move(data));
        card->ResetToZero();
        return *card;
    }
    // The right button held over `card` for `seconds`, not released.
    void HoldRight(UICard& card, float seconds) {
        // Move goes out in frame 0 and the press in frame 1, hence the extra frame below. Adding
        // 0.5 rounds to the nearest frame: 0.4 s gives 1 + 24 frames. With no release, a second
        // call prolongs the same hold.
        const engine::Vec2 p = Centre(card.gameObject());
        platform.Queue({engine::InputEvent::Type::Move, p}, 0);
        platform.Queue({engine::InputEvent::Type::Button, p, 1, true}, 1);
        RunFrames(1 + static_cast<int>(seconds * 60 + 0.5f));
    }
    void ReleaseRight(UICard& card) {
        platform.Queue({engine::InputEvent::Type::Button, Centre(card.gameObject()), 1, false}, 0);
        RunFrames(1);
    }

    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* holder_ = nullptr;
    engine::GameObject* other_ = nullptr;
};

TEST_F(UICardTest, FaceByTypeAndRarityLikeTheBattleCard) {
    // One index chooses the frame, the energy badge and both slot pictures; the icon comes from
    // the case itself. The second slot's picture is set even though this record uses one slot.
    for (const auto& c : testing_support::kCardFaceCases) {
        SCOPED_TRACE(c.index);
        UICard& card = MakeCard(Record(c.type, c.rarity));
        const std::string n = std::to_string(c.index);
        EXPECT_EQ(card.slotColorIndex, c.index);
        EXPECT_EQ(card.cardImage->spriteName, "card_frame_" + n);
        EXPECT_EQ(card.cardEnergyImage->spriteName, "card_energy_" + n);
        EXPECT_EQ(card.cardTypeIcon->spriteName, c.icon);
        EXPECT_EQ(card.slot1Img->spriteName, "card_slot_" + n);
        EXPECT_EQ(card.slot2Img->spriteName, "card_slot_" + n);
        // The frame that follows lets the destruction take effect before the next card is put in
        // the same place.
        engine::Destroy(&card.gameObject());
        RunFrames(1);
    }
}

TEST_F(UICardTest, TextsOfTheBaseAndTheUpgradedForm) {
    // A copy, so that the odd rule set next stays out of the two-slot record.
    auto oneSlot = std::make_shared<CardData>(*Record());
    // The value lies outside the named rules; the slot is expected to show "?" and not to stay
    // blank.
    oneSlot->slot1DiceType = static_cast<DiceType>(9);  // no rule the game knows
    // A null slot2 means that the second slot is hidden and its text is not looked at.
    struct Case {
        const char* what;
        CardDataPtr data;
        bool upgraded, allUpgraded, twoSlots;
        const char *title, *desc, *energy, *slot1, *slot2;
    };
    auto two = std::make_shared<CardData>(*Record());
    two->hasTwoSlots = true;
    const Case cases[] = {
        {"base", two, false, false, true, "Strike", "Deal X damage.", "2", "2-4", "5"},
        {"upgraded", two, true, false, true, "Strike+", "Deal 2×X damage.", "3", "Even", "7*"},
        {"every card upgraded", two, false, true, true, "Strike+", "Deal 2×X damage.", "3", "Even",
         "7*"},
        {"one slot, an unknown rule", oneSlot, false, false, false, "Strike", "Deal X damage.", "2",
         "?", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Saved before the card is made, and for every row, so that no row inherits the setting of
        // the one before.
        store().Save(ConstKeys::ALLCARDSUPGRADED, c.allUpgraded);
        UICard& card = MakeCard(c.data, c.upgraded);
        EXPECT_EQ(card.titleText->text, c.title);
        EXPECT_EQ(card.descTxt->text, c.desc);
        EXPECT_EQ(card.energyTxt->text, c.energy);
        EXPECT_EQ(card.slot1Txt->text, c.slot1);
        EXPECT_EQ(card.slot2->activeSelf(), c.twoSlots);
        if (c.slot2) {
            EXPECT_EQ(card.slot2Txt->text, c.slot2);
        }
        // The global setting marks the card itself as upgraded, just as its own flag does.
        EXPECT_EQ(card.upgraded, c.upgraded || c.allUpgraded);
        // An upgraded card never previews.
        card.ShowUpgradedPreview();
        // The call above changes only a base card: with either flag set, isUpgradedView stays
        // false.
        EXPECT_EQ(card.isUpgradedView, !(c.upgraded || c.allUpgraded));
        engine::Destroy(&card.gameObject());
        RunFrames(1);
    }
    store().Save(ConstKeys::ALLCARDSUPGRADED, false);
}

TEST_F(UICardTest, TheRightButtonHeldHalfASecondPreviewsAndTheChangedTextsPulse) {
    UICard& card = MakeCard(Record());
    HoldRight(card, 0.4f);
    EXPECT_TRUE(card.isPointerOver);
    EXPECT_FALSE(card.isUpgradedView) << "0.4 s is not yet a hold";
    // The press continues: 24 frames held so far and 10 more make 34, about 0.57 s, which passes
    // the half second.
    HoldRight(card, 0.15f);
    ASSERT_TRUE(card.isUpgradedView);
    RunFor(0.2f);  // edge-on: the upgraded texts are written
    EXPECT_EQ(card.titleText->text, "Strike+");
    EXPECT_EQ(card.energyTxt->text, "3");
    EXPECT_EQ(card.slot1Txt->text, "Even");
    EXPECT_EQ(card.descTxt->text, "Deal 2×X damage.");
    // Title, energy and slot changed: each pulses orange; the description never.
    ASSERT_EQ(card.changedGraphics.size(), 3u);
    // Three texts are listed because the record has one slot; a second slot would have its own
    // text. This wait lands in the middle of the pulse.
    RunFor(0.1f);
    for (const auto& t : card.changedGraphics) {
        // More red than green means the tint is on; untouched white would have both equal.
        EXPECT_GT(t->color.r, t->color.g) << t->gameObject().name() << " not orange";
        EXPECT_GT(t->transform().localScale().x, 1.0f);
    }
    // The description has changed its words but must keep its size.
    EXPECT_EQ(card.descTxt->transform().localScale().x, 1.0f);
    RunFor(0.5f);
    for (const auto& t : card.changedGraphics)
        EXPECT_EQ(t->color, (engine::Color{1, 1, 1, 1})) << t->gameObject().name();
    // An angle of zero shows that the flip has run to its end and the card faces the player again.
    EXPECT_EQ(card.yRotation, 0.0f);

    // Still held: it stays; released over the card, it flips back.
    RunFor(0.5f);
    EXPECT_TRUE(card.isUpgradedView);
    ReleaseRight(card);
    EXPECT_FALSE(card.isUpgradedView);
    RunFor(0.5f);
    EXPECT_EQ(card.titleText->text, "Strike");
    EXPECT_EQ(card.energyTxt->text, "2");
    EXPECT_EQ(card.yRotation, 0.0f);
    // The turn must leave no mirrored or narrowed face behind.
    EXPECT_EQ(card.face->transform().localScale().x, 1.0f);
}

TEST_F(UICardTest, AStaticCardNeitherPreviewsNorTakesClicks) {
    UICard& card = MakeCard(Record());
    card.isStatic = true;
    // A purchase needs this component. With it in place, isStatic is what has to stop the click,
    // not the lack of a flight.
    card.gameObject().AddComponent<RotateMoveScale>();
    // Well past the half second that makes an ordinary card preview.
    HoldRight(card, 0.8f);
    ReleaseRight(card);
    EXPECT_FALSE(card.isUpgradedView);
    const auto before = store().Snapshot();
    Click(Centre(card.gameObject()));
    RunFrames(1);
    EXPECT_FALSE(card.selected);
    // An equal snapshot shows that no coins were paid and no card was stored.
    EXPECT_EQ(store().Snapshot(), before);
}

TEST_F(UICardTest, FlipsStartedTogetherBothEndAndTheLastOneStartedWins) {
    UICard& card = MakeCard(Record());
    card.ShowUpgradedPreview();
    // Three frames are 0.05 s, so the first flip is still turning when the second one starts. Both
    // drive the same angle and texts, and the end state must come from the later call.
    RunFrames(3);
    card.HideUpgradedPreview();
    RunFor(1.0f);
    EXPECT_FALSE(card.isUpgradedView);
    EXPECT_EQ(card.titleText->text, "Strike");
    EXPECT_EQ(card.yRotation, 0.0f);
    EXPECT_EQ(card.face->transform().localScale().x, 1.0f);
}

TEST_F(UICardTest, OnlyADraggableCardGrowsUnderThePointer) {
    for (bool draggable : {false, true}) {
        SCOPED_TRACE(draggable ? "draggable" : "not draggable");
        UICard& card = MakeCard(Record());
        card.isDraggable = draggable;
        MoveTo(Centre(card.gameObject()));
        // Longer than the growth takes, so the final scale is read and not one on the way. The
        // same wait serves the shrinking.
        RunFor(0.3f);
        EXPECT_FLOAT_EQ(card.transform().localScale().x, draggable ? 1.2f : 1.0f);
        // A corner of the screen away from the card, so that the pointer leaves it.
        MoveTo({5, 5});
        RunFor(0.3f);
        EXPECT_FLOAT_EQ(card.transform().localScale().x, 1.0f);
        engine::Destroy(&card.gameObject());
        RunFrames(1);
    }
}

TEST_F(UICardTest, ADraggedCardRidesOnTopAndLandsWhereTheDropPutsIt) {
    UICard& card = MakeCard(Record());
    card.isDraggable = true;
    const engine::Vec2 from = Centre(card.gameObject()), to = Centre(*other_);
    platform.Queue({engine::InputEvent::Type::Move, from}, 0);
    platform.Queue({engine::InputEvent::Type::Button, from, 0, true}, 1);
    // A stop halfway makes the movement visible as a drag before the pointer arrives over the
    // target.
    platform.Queue({engine::InputEvent::Type::Move, (from + to) * 0.5f}, 2);
    platform.Queue({engine::InputEvent::Type::Move, to}, 3);
    RunFrames(4);
    // Lifted out of its slot, drawn over everything, letting the pointer reach what is under it.
    EXPECT_EQ(card.originalParent.Get(), holder_);
    EXPECT_EQ(card.transform().parent(), canvas_->transform().root());
    // Siblings are drawn in order, so the last child of the root lies over all the others.
    EXPECT_EQ(card.transform().GetSiblingIndex(), card.transform().parent()->childCount() - 1);
    // If the card still caught the pointer, it would hide the slot beneath it and the drop would
    // never arrive.
    EXPECT_FALSE(engine::CanvasGroup::BlocksRaycastsAt(card.gameObject()));
    EXPECT_LT((card.transform().position() - engine::Vec3{to.x, to.y, 0}).Length(), 1.0f);
    platform.Queue({engine::InputEvent::Type::Button, to, 0, false}, 0);
    RunFrames(2);
    EXPECT_EQ(other_->GetComponent<DropSlot>()->drops, 1);
    // DropSlot put itself here during the drop, before the end of the drag moved the card to its
    // parent.
    EXPECT_EQ(card.originalParent.Get(), other_);
    EXPECT_EQ(card.transform().parent(), &other_->transform());
    // Stretched anchors show that the card has been fitted to its new slot.
    EXPECT_EQ(engine::RectTransform::Of(card.gameObject()).anchorMax, (engine::Vec2{1, 1}));
    EXPECT_TRUE(engine::CanvasGroup::BlocksRaycastsAt(card.gameObject()));

    // While it previews it stays where it is.
    card.ShowUpgradedPreview();
    // isDraggable is still true, so the preview alone has to hold the card in place.
    Drag(Centre(card.gameObject()), Centre(*holder_));
    EXPECT_EQ(card.transform().parent(), &other_->transform());
}

// Builds the offers by hand in place of the shop's own stock, so price, position and flight are
// known. An offer is an ordinary test card moved to the shop's panel and given a price tag and a
// RotateMoveScale.
class ShopCard : public UICardTest {
protected:
    // A card on sale in the open shop, priced by a tag, flying to the inventory button.
    UICard& Offer(int price, float x) {
        auto* shop = engine::FindObjectOfType<ShopManager>();
        if (!shop->IsOpen()) {
            MapCanvas::Instance->ShowShop();  // one visit for all its offers
            // The test's own cards alone are on sale.
            for (const char* row : {"Cards", "Items"})
                testing_support::Child(*shop->shopObj, row)->SetActive(false);
        }
        UICard& card = MakeCard(Record());
        engine::BuildScope build;
        card.transform().SetParent(&shop->panel->transform());
        auto& rt = engine::RectTransform::Of(card.gameObject());
        rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
        rt.sizeDelta = {290, 408};
        // Offers at x = -200 and 200 are 290 wide, so they span -345 to -55 and 55 to 345 and
        // never cover each other.
        rt.SetAnchoredPosition({x, 0});
        auto& tag = MakeRect(card.transform(), "Price", At({0.5f, 0}, {0, 0}, {100, 40}));
        auto& coins = tag.AddComponent<CoinsNeeded>();
        coins.coinText = &MakeText(tag.transform(), "Text", Fill(), "", 24, {1, 1, 1, 1});
        // The tag carries the price of the card; the offer has no other record of it.
        coins.coinsNeeded = price;
        auto& flight = card.gameObject().AddComponent<RotateMoveScale>();
        flight.target =
            testing_support::Child(MapCanvas::Instance->gameObject(), "InventoryButton");
        // Tests that follow the flight to its end must wait longer than this.
        flight.duration = 0.5f;
        return card;
    }
    // Where a click on the card lands: above its price tag.
    void Buy(UICard& card) {
        // The tag is centred on the card's lower edge and is 40 high, so it reaches 20 into the
        // card. A point at 0.7 of the height, about 286 of 408, is well clear of it.
        const auto r = engine::RectTransform::Of(card.gameObject()).GetScreenRect();
        Click({r.x + r.w / 2, r.y + r.h * 0.7f});
    }
};

TEST_F(ShopCard, APurchasePaysOnceRefreshesTheTagsAndFlies) {
    // Twenty coins cover neither offer, so the first click must be refused.
    store().Save(ConstKeys::COINS, 20);
    // Opens all three deck slots, so that the card can go straight into a deck.
    store().Save(ConstKeys::DEFAULT_UNLOCKED_SLOT, 3);
    UICard& card = Offer(30, -200);
    UICard& cheaper = Offer(25, 200);
    RunFrames(1);
    auto before = store().Snapshot();
    Buy(card);
    RunFrames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Not enough coins"), 1);
    EXPECT_EQ(store().Snapshot(), before);
    EXPECT_FALSE(card.selected);

    store().Save(ConstKeys::COINS, 50);
    // The coins were written straight to the store, so the tags have to be told to look again.
    CoinsNeeded::UpdateAll();
    const engine::Vec3 home = card.transform().position();
    Buy(card);
    // Outlasts the flight of 0.5 s.
    RunFor(0.6f);
    // 50 - 30 = 20, which is also what makes the other offer at 25 too dear.
    EXPECT_EQ(store().LoadInt(ConstKeys::COINS, -1), 20);
    EXPECT_EQ(MapCanvas::Instance->coinText->text, "20");
    EXPECT_TRUE(card.selected);
    EXPECT_NE(card.transform().position(), home);
    // Its tag goes with it; the other one now shows that 25 is out of reach.
    EXPECT_FALSE(
        card.gameObject().GetComponentInChildren<CoinsNeeded>(true)->gameObject().activeSelf());
    // An affordable tag is white, with red at 1; any other red value means that its colour has
    // changed.
    EXPECT_FALSE(cheaper.gameObject().GetComponentInChildren<CoinsNeeded>()->coinText->color.r ==
                 1.0f);
    // The first two members hold a "strike" already: the third one's free slot takes it.
    EXPECT_EQ(store().LoadStringList("alpha_mage", {}),
              (engine::StringList{"poison_dart", "hammer_fall", "strike"}));
    EXPECT_TRUE(store().LoadStringList(ConstKeys::INVENTORY, {}).empty());

    // Clicked again, its tag gone and a spare place free: nothing more.
    before = store().Snapshot();
    engine::PointerEventData press;
    // Calling the handler directly skips the search for what lies under the pointer, so the card
    // itself has to refuse. The real click after it covers the normal way in.
    card.OnPointerClick(press);
    Buy(card);
    RunFrames(1);
    EXPECT_EQ(store().Snapshot(), before);
}

TEST_F(ShopCard, NothingIsPaidForACardThatCannotBeDelivered) {
    // Enough for both offers together, so price is not the reason for either refusal.
    store().Save(ConstKeys::COINS, 100);
    store().Save(ConstKeys::DEFAULT_UNLOCKED_SLOT, 0);  // every deck slot locked
    store().Save(ConstKeys::INVENTORY, engine::StringList{"strike"});
    UICard& placeless = Offer(30, -200);  // a "strike", already a spare card
    UICard& flightless = Offer(30, 200);
    auto other = std::make_shared<CardData>(*Record());
    // Not a duplicate of the spare "strike", so the missing flight is the only obstacle for this
    // card.
    other->cardId = "focus";
    flightless.Init(other);
    engine::Destroy(flightless.gameObject().GetComponent<RotateMoveScale>());
    // Lets the removal of the flight take effect before the card is clicked.
    RunFrames(1);
    // Done before the snapshot, so that its own writes do not count as a change made by the
    // clicks.
    InventoryManager::Instance->SaveInitialCards();
    const auto before = store().Snapshot();
    Buy(placeless);
    Buy(flightless);
    RunFrames(1);
    // Each refusal gives its own warning once, which shows that the two cards failed for different
    // reasons.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "No place for the card strike"), 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "without a flight"), 1);
    // The whole store is compared, so a payment taken before the failed delivery would show.
    EXPECT_EQ(store().Snapshot(), before);
    EXPECT_FALSE(placeless.selected);
    EXPECT_FALSE(flightless.selected);
}

TEST_F(ShopCard, TwoPurchasesOfOneVisitMakeABigSpender) {
    store().Save(ConstKeys::COINS, 200);
    store().Save(ConstKeys::DEFAULT_UNLOCKED_SLOT, 3);
    UICard& first = Offer(60, -200);
    UICard& second = Offer(50, 200);
    auto other = std::make_shared<CardData>(*Record());
    // A different card from the first, so the second purchase is not held up as a duplicate.
    other->cardId = "focus";
    second.Init(other);
    RunFrames(1);
    // Clears what earlier steps reported, so the list holds only what these purchases earn.
    AchievementHelper::ClearReported();
    Buy(first);
    RunFrames(1);
    // The first purchase, 60 coins, must not earn it yet.
    EXPECT_TRUE(AchievementHelper::Reported().empty());
    Buy(second);
    RunFrames(1);
    EXPECT_EQ(AchievementHelper::Reported(),
              std::vector<std::string>{StoreAchievements::ACH_BIG_SPENDER});
    // 200 - 60 - 50 = 90: both were paid in full, and the achievement changed nothing in the
    // purse.
    EXPECT_EQ(store().LoadInt(ConstKeys::COINS, -1), 90);
}

}  // namespace
