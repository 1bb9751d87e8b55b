// The price tag against the coins held: white and enabled when affordable,
// grey, disabled and its parent dimmed (never faded) when not.
#include "run/coins_needed.h"

#include <gtest/gtest.h>

#include "core/const_keys.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/world.h"
#include "scenes/ui_builder.h"
#include "support/app_fixture.h"

namespace {

using namespace ui_builder;

// Builds one offer at a time with the price tag below its button. The tests save the coins first,
// build the offer and run a frame, then read the text, the button and the CanvasGroup on the tag's
// parent. Later changes to the store are brought in through UpdateAll().
class CoinsNeededTest : public testing_support::AppFixture {
protected:
    // A buyable button with its price tag as a child, as the shop's offers are.
    CoinsNeeded& Offer(int price) {
        engine::BuildScope build;
        auto& canvas = MakeCanvas("Shop");
        auto& button =
            MakeButton(canvas.transform(), "Offer", At({0.5f, 0.5f}, {0, 0}, {300, 80}), "");
        auto& tag = MakeRect(button.transform(), "Price", At({0.5f, 0}, {0, 0}, {100, 40}));
        auto& label = MakeText(tag.transform(), "Text", Fill(), "", 24, {1, 1, 1, 1});
        auto& coins = tag.AddComponent<CoinsNeeded>();
        // The tag does not have to search for its label: the text is set here, together with the
        // price, before the first frame runs.
        coins.coinText = &label;
        coins.coinsNeeded = price;
        return coins;
    }
};

TEST_F(CoinsNeededTest, ShowsThePriceAndFollowsTheCoinsHeld) {
    struct Case {
        int coins, price;
        bool affordable;
    };
    // Equal amounts count as affordable (30 for 30), one coin short does not (29 for 30), and a
    // price of 0 is affordable with no coins at all.
    for (const Case& c :
         {Case{30, 30, true}, Case{29, 30, false}, Case{0, 0, true}, Case{500, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, price " + std::to_string(c.price));
        store().Save(ConstKeys::COINS, c.coins);
        CoinsNeeded& tag = Offer(c.price);
        RunFrames(1);
        EXPECT_EQ(tag.coinText->text, std::to_string(c.price));
        // The expected grey level of the price text: full white, or half when the coins do not
        // reach.
        const float x = c.affordable ? 1.0f : 0.5f;
        EXPECT_EQ(tag.coinText->color.r, x);
        EXPECT_EQ(tag.coinText->color.a, 1);
        EXPECT_EQ(tag.gameObject().GetComponentInParent<engine::Button>()->interactable,
                  c.affordable);
        // The group sits on the button's object, the tag's parent, and is expected in both cases:
        // an affordable offer has one too, with a tint of 1.
        auto* dimmed = tag.transform().parent()->gameObject().GetComponent<engine::CanvasGroup>();
        ASSERT_NE(dimmed, nullptr);
        EXPECT_EQ(dimmed->alpha, 1);
        EXPECT_EQ(dimmed->tint.r, c.affordable ? 1.0f : CoinsNeeded::kUnaffordableDim);
        EXPECT_EQ(dimmed->tint.a, 1);
        // The price itself is not dimmed with its offer.
        EXPECT_EQ(engine::CanvasGroup::TintAt(tag.coinText->gameObject()).r, 1);
        // Removes the whole canvas by its root, so the next case starts with no earlier offer.
        engine::Destroy(&tag.transform().root()->gameObject());
        RunFrames(1);
    }
}

TEST_F(CoinsNeededTest, APaymentRefreshesEveryTagAndFindsItsBuyersTag) {
    store().Save(ConstKeys::COINS, 40);
    CoinsNeeded& tag = Offer(35);
    RunFrames(1);
    auto* button = tag.gameObject().GetComponentInParent<engine::Button>();
    // The reverse of the lookup above: from the buyer's button to the tag below it.
    EXPECT_EQ(CoinsNeeded::Of(button->gameObject()), &tag);
    ASSERT_TRUE(button->interactable);
    store().Save(ConstKeys::COINS, 5);  // paid for something else
    // Reads the store again at once; no frame runs between this call and the check.
    CoinsNeeded::UpdateAll();
    EXPECT_FALSE(button->interactable);

    // An offer of no use now is greyed like one beyond the coins.
    store().Save(ConstKeys::COINS, 40);
    bool ofUse = false;
    // Reads the local by reference, so flipping ofUse changes the answer. The coins stay at 40
    // against a price of 35, which leaves offered as the reason the button is disabled.
    tag.offered = [&ofUse] { return ofUse; };
    CoinsNeeded::UpdateAll();
    EXPECT_FALSE(button->interactable);
    ofUse = true;
    CoinsNeeded::UpdateAll();
    EXPECT_TRUE(button->interactable);
}

TEST_F(CoinsNeededTest, ATagWithoutAParentChangesOnlyItsTextAndButton) {
    store().Save(ConstKeys::COINS, 0);
    engine::GameObject* root = nullptr;
    {
        engine::BuildScope build;
        root = &engine::GameObject::Create("Loose");
        // No label, button or parent is set up, and 3 coins are asked for with 0 held, so the tag
        // goes the unaffordable way without anything to dim.
        root->AddComponent<CoinsNeeded>().coinsNeeded = 3;
    }
    RunFrames(1);
    // The tag must not put a group on itself in place of the parent it lacks.
    EXPECT_EQ(engine::FindObjectsOfType<engine::CanvasGroup>().size(), 0u);
}

}  // namespace
