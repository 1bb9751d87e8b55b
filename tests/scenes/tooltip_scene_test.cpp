// Tooltips and the info panel in the real scenes, through the pointer and the
// finger: an enemy's intent and an enhancer of the battle's bar when hovered,
// and long presses that must not act on what they are held over.
#include <gtest/gtest.h>

#include "battle/enemy.h"
#include "battle/enemy_manager.h"
#include "battle/enhancer_manager.h"
#include "battle/flow_manager.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "core/const_keys.h"
#include "core/enhancer_data.h"
#include "core/localization_helper.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "overlays/long_click_tooltip_manager.h"
#include "run/enhancer.h"
#include "run/map_canvas.h"
#include "run/shop_manager.h"
#include "scenes/map_kit.h"
#include "screens/screen_fixture.h"
#include "support/inventory_kit.h"
#include "ui/tooltip_manager.h"

namespace {

using engine::InputEvent;
using engine::Vec2;
using Item = EnhancerData::EnhancerItem;

Vec2 CentreOf(engine::GameObject& g) {
    const engine::Rect r = engine::RectTransform::Of(g).GetScreenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

Vec2 ScreenOf(const engine::Transform& t, engine::Vec3 offset = {}) {
    return engine::Camera::main()->WorldToScreenPoint(t.position() + offset);
}

class TooltipScenes : public ScreenFixture {
protected:
    bool TooltipShown() const {
        return TooltipManager::Instance && TooltipManager::Instance->gameObject().activeSelf();
    }
    std::string TooltipTitle() const { return TooltipManager::Instance->tooltipTitle->text; }
    bool PanelShown() const {
        return LongClickTooltipManager::Instance && LongClickTooltipManager::Instance->IsShowing();
    }
    void Finger(Vec2 p, bool down) {
        platform.Queue({InputEvent::Type::Touch, p, 0, down}, 0);
        RunFrames(1);
    }
};

TEST_F(TooltipScenes, HoveringAnEnemyIntentAndAnEnhancerInTheBattleShowsTheirTooltips) {
    Store().SaveEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED,
                         {static_cast<int>(Item::FireflyCharm)});
    OpenBattle();
    ASSERT_NE(EnemyManager::Instance, nullptr);
    Enemy& enemy = *EnemyManager::Instance->enemies.front();
    ASSERT_FALSE(enemy.intents.empty());
    Skill& intent = *enemy.intents.front();
    EXPECT_FALSE(TooltipShown());

    MoveTo(ScreenOf(intent.transform()));
    ASSERT_TRUE(TooltipShown());
    EXPECT_EQ(TooltipTitle(), LocalizationHelper::GetLocalizedText(intent.skillData->skillName));
    MoveTo({640, 60});
    EXPECT_FALSE(TooltipShown());

    ASSERT_EQ(EnhancerManager::Instance->enhancers.size(), 1u);
    MoveTo(CentreOf(EnhancerManager::Instance->enhancers.front()->gameObject()));
    ASSERT_TRUE(TooltipShown());
    EXPECT_EQ(TooltipTitle(), "Firefly Charm");
    EXPECT_EQ(TooltipManager::Instance->tooltipDesc->text, "Every 3rd turn, roll one more die.");
}

TEST_F(TooltipScenes, AFingerHeldOnASquadMemberOpensItsPanelAndSwapsNobody) {
    OpenBattle();
    auto squad = PlayerManager::Instance->GetAllSquad();
    ASSERT_GE(squad.size(), 2u);
    Player& held = *squad[1];
    Player& other = *squad[0];
    const engine::Vec3 heldAt = held.transform().position();
    const int swaps = PlayerManager::Instance->swapCount;
    // Something to list: a member without statuses or intents opens no panel.
    held.AddStatusEffect(FlowManager::GetSkill(SkillData::SkillItem::Poison), 2);

    const Vec2 body = ScreenOf(held.transform(), {0, 1.2f, 0});
    Finger(body, true);
    RunFor(0.6f);
    ASSERT_TRUE(PanelShown());
    // Let go over the other member, as a finger dragging to swap would.
    Finger(ScreenOf(other.transform(), {0, 1.2f, 0}), true);
    Finger(ScreenOf(other.transform(), {0, 1.2f, 0}), false);
    RunFor(1.5f);
    EXPECT_EQ(held.transform().position(), heldAt);
    EXPECT_EQ(PlayerManager::Instance->swapCount, swaps);
}

TEST_F(TooltipScenes, ALongPressOnAShopEnhancerShowsItAndBuysNothing) {
    map_kit::SaveFreshRun(Store());
    Store().Save(ConstKeys::COINS, 500);
    Open("Map");
    Run(0.3f);
    MapCanvas::Instance->ShowShop();
    Run(0.3f);
    ASSERT_NE(ShopManager::Instance, nullptr);
    Enhancer& offer = *ShopManager::Instance->enhancer1;
    const Vec2 at = CentreOf(offer.gameObject());

    Hold(at, 0.7f);
    EXPECT_TRUE(PanelShown());
    RunFor(0.5f);
    EXPECT_EQ(Store().LoadInt(ConstKeys::COINS, 0), 500) << "held, not bought";
    EXPECT_TRUE(Store().LoadEnumList(ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED, {}).empty());

    // Closed by a tap beside the frame, the same offer still sells to a click.
    Click({8, 8});
    RunFor(0.6f);
    ASSERT_FALSE(PanelShown());
    Click(at);
    RunFor(0.5f);
    EXPECT_LT(Store().LoadInt(ConstKeys::COINS, 0), 500);
}

TEST_F(TooltipScenes, TheMapsCoinsAndTheInventorysItemsExplainThemselvesOverTheOverlays) {
    inventory_kit::SaveMidRun(Store());  // keys and smith tokens held
    Open("Map");
    Run(0.3f);
    auto* coin = engine::World::Instance().Find("CoinIcon");
    ASSERT_NE(coin, nullptr);
    MoveTo(CentreOf(*coin));
    ASSERT_TRUE(TooltipShown());
    EXPECT_EQ(TooltipTitle(), "Coins");
    MoveTo({640, 300});
    EXPECT_FALSE(TooltipShown());

    MapCanvas::Instance->ShowInventory();
    Run(0.3f);
    auto* key = engine::World::Instance().Find("Key");
    ASSERT_NE(key, nullptr);
    MoveTo(CentreOf(*key));
    ASSERT_TRUE(TooltipShown()) << "the tooltip draws over the map's overlays";
    EXPECT_EQ(TooltipTitle(), "Key");

    // Picked up, the key takes its tooltip along no further: Close stays clear.
    const Vec2 from = CentreOf(*key);
    platform.Queue({InputEvent::Type::Button, from, 0, true});
    RunFrames(1);
    for (int step = 1; step <= 20; ++step)  // in small steps: the key under the pointer
        MoveTo(from + Vec2{-6.0f * static_cast<float>(step), -8.0f * static_cast<float>(step)});
    EXPECT_FALSE(TooltipShown());
    platform.Queue({InputEvent::Type::Button, from + Vec2{-120, -160}, 0, false});
    RunFrames(2);
}

}  // namespace
