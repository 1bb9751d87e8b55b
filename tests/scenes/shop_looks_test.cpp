// What the shop shows through the pointer: after each purchase every offer's
// tag and greying follow the coins left, on a screen nothing of the map shows
// through; sold offers carry their mark; healing is refused to a squad at full
// health; a bought enhancer shows at the screen's centre at every window size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/const_keys.h"
#include "core/economy_rules.h"
#include "core/save_keys.h"
#include "engine/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "run/coins_needed.h"
#include "run/enhancer.h"
#include "run/map_canvas.h"
#include "run/shop_manager.h"
#include "run/ui_card.h"
#include "scenes/map_kit.h"
#include "support/app_fixture.h"
#include "support/object_lookup.h"
#include "ui/refusal_notice.h"

namespace {

using testing_support::Centre;
using testing_support::Child;

class ShopLooks : public testing_support::AppFixture {
protected:
    void OpenMap() {
        map_kit::SaveFreshRun(store());
        OpenGameScene("Map");
        RunFor(0.5f);
        ASSERT_NE(ShopManager::Instance, nullptr);
    }
    ShopManager& shop() { return *ShopManager::Instance; }
    void Open() {
        MapCanvas::Instance->ShowShop();
        RunFrames(2);
    }
    void SetCoins(int coins) {
        store().Save(ConstKeys::COINS, coins);
        CoinsNeeded::UpdateAll();
        RunFrames(1);
    }
    int Coins() { return store().LoadInt(ConstKeys::COINS, 0); }
    void Hurt() {
        const auto& m = *shop().squadProfileList.at(0);
        store().Save(SquadHealthKey(m.squadId), m.health - 20);
    }
    void Buy(engine::GameObject& offer) {
        Click(Centre(offer));
        RunFor(0.2f);
    }
    // Every offer of the shop by name, in the order of the screen.
    std::vector<std::pair<std::string, engine::GameObject*>> Offers() {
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

TEST_F(ShopLooks, AfterEachPurchaseEveryOfferShowsWhetherItCanBeBoughtOnAnOpaqueScreen) {
    OpenMap();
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
    EXPECT_EQ(backdrop->GetComponent<engine::UiImage>()->color.a, 1);
    EXPECT_EQ(engine::CanvasGroup::AlphaAt(*backdrop), 1);

    struct Step {
        const char* bought;
        int coinsLeft;
    };
    // 300 - 110 - 90 - 70 - 30: the last purchase leaves nothing.
    const Step steps[] = {{"epic", 190}, {"enhancer 1", 100}, {"rare", 30}, {"healing", 0}};
    std::vector<std::string> sold;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("after buying ") + step.bought);
        for (auto& [name, offer] : Offers())
            if (name == step.bought) Buy(*offer);
        sold.push_back(step.bought);
        ASSERT_EQ(Coins(), step.coinsLeft);
        EXPECT_EQ(SoldMarksShowing(), static_cast<int>(sold.size()));
        for (auto& [name, offer] : Offers()) {
            if (std::find(sold.begin(), sold.end(), name) != sold.end()) continue;
            SCOPED_TRACE(name);
            CoinsNeeded* tag = CoinsNeeded::Of(*offer);
            ASSERT_NE(tag, nullptr);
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
    SetCoins(500);
    Buy(*shop().healthButton);
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Not enough coins"), 0);
    // A new opening sells again: no mark is left over from the last visit.
    Open();
    EXPECT_EQ(SoldMarksShowing(), 0);
}

TEST_F(ShopLooks, HealingIsRefusedAtFullHealthAndSoldOnceSomeoneIsHurt) {
    OpenMap();
    Open();
    SetCoins(500);
    engine::GameObject& heal = *shop().healthButton;
    CoinsNeeded& tag = *CoinsNeeded::Of(heal);
    EXPECT_EQ(engine::CanvasGroup::TintAt(heal).r, CoinsNeeded::kUnaffordableDim);
    EXPECT_EQ(tag.coinText->color.r, 0.5f);
    const engine::Vec3 home = heal.transform().localPosition();
    log.Clear();
    Click(Centre(heal));
    RunFor(RefusalNotice::kShakeSeconds / 3);
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "The squad is at full health"), 1);
    ASSERT_NE(RefusalNotice::Instance, nullptr);
    EXPECT_TRUE(RefusalNotice::Instance->IsShowing());
    EXPECT_EQ(RefusalNotice::Instance->line->text, "The squad is at full health");
    // The refused control shakes and comes back to its place.
    EXPECT_NE(heal.transform().localPosition().x, home.x);
    RunFor(RefusalNotice::kShakeSeconds);
    EXPECT_EQ(heal.transform().localPosition(), home);

    Hurt();
    Open();
    EXPECT_EQ(engine::CanvasGroup::TintAt(*shop().healthButton).r, 1);
    Buy(*shop().healthButton);
    EXPECT_EQ(Coins(), 500 - kEconomy.healPrice);
}

TEST_F(ShopLooks, ABoughtEnhancerShowsLargeAtTheScreensCentreAtEveryWindowSize) {
    struct Size {
        int w, h;
    };
    for (Size size : {Size{1280, 720}, Size{1024, 768}, Size{1920, 1080}, Size{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        engine::Screen::SetSize(size.w, size.h);
        OpenMap();
        Open();
        SetCoins(500);
        engine::GameObject& widget = shop().enhancer2->gameObject();
        const engine::Rect before = engine::RectTransform::Of(widget).GetScreenRect();
        Click(Centre(widget));
        RunFor(0.25f);  // within the half second it shows there
        const engine::Rect shown = engine::RectTransform::Of(widget).GetScreenRect();
        EXPECT_NEAR(shown.x + shown.w / 2, size.w / 2.0f, 2);
        EXPECT_NEAR(shown.y + shown.h / 2, size.h / 2.0f, 2);
        EXPECT_NEAR(shown.w, 2 * before.w, 2);
    }
    engine::Screen::SetSize(1280, 720);
}

}  // namespace
