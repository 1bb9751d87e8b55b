// The tooltip and the info panel as a player brings them up in battle, for
// the screen check and the screenshots.
#pragma once
#include <gtest/gtest.h>

#include "battle/enemy.h"
#include "battle/enemy_manager.h"
#include "battle/enhancer_manager.h"
#include "battle/flow_manager.h"
#include "battle/health_bar.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "core/const_keys.h"
#include "core/enhancer_data.h"
#include "engine/camera.h"
#include "engine/ui/rect_transform.h"
#include "overlays/long_click_tooltip_manager.h"
#include "run/enhancer.h"
#include "screens/screen_fixture.h"
#include "ui/tooltip_manager.h"

namespace tooltip_views {

inline engine::Vec2 ScreenOf(const engine::Transform& t, engine::Vec3 offset = {}) {
    return engine::Camera::main()->WorldToScreenPoint(t.position() + offset);
}

inline Enemy& Leader() {
    return *EnemyManager::Instance->enemies.front();
}

// The mouse on the first enemy's first intent.
inline void OverIntent(ScreenFixture& f) {
    f.OpenBattle();
    ASSERT_FALSE(Leader().intents.empty());
    f.Hover(ScreenOf(Leader().intents.front()->transform()));
    f.Run(0.1f);
    ASSERT_TRUE(TooltipManager::Instance->gameObject().activeSelf());
}

// The mouse on the block badge of `who`, who has 7 block.
inline void OverBlockOf(ScreenFixture& f, Character& who) {
    who.healthBar->AddBlock(7);
    f.Run(0.2f);
    ASSERT_TRUE(who.healthBar->blockObj->activeInHierarchy());
    f.Hover(ScreenOf(who.healthBar->blockObj->transform()));
    f.Run(0.1f);
    ASSERT_TRUE(TooltipManager::Instance->gameObject().activeSelf());
}

// The mouse on the squad leader's block badge.
inline void OverBlock(ScreenFixture& f) {
    f.OpenBattle();
    OverBlockOf(f, *PlayerManager::Instance->GetLeader());
}

// A few enhancers in the bar, the mouse on the third, low on its tile (where
// its counter is), so the tooltip hangs below the bar.
inline void OverEnhancer(ScreenFixture& f) {
    using Item = EnhancerData::EnhancerItem;
    f.Store().SaveEnumList(
        ConstKeys::BATTLE_DATA_ENHANCERS_COLLECTED,
        {static_cast<int>(Item::MarkofFocus), static_cast<int>(Item::WarPaint),
         static_cast<int>(Item::DragonsScale), static_cast<int>(Item::PhoenixFeather)});
    f.OpenBattle();
    ASSERT_GE(EnhancerManager::Instance->enhancers.size(), 3u);
    const engine::Rect r =
        engine::RectTransform::Of(EnhancerManager::Instance->enhancers[2]->gameObject())
            .GetScreenRect();
    f.Hover({r.x + r.w / 2, r.y + 8});
    f.Run(0.1f);
    ASSERT_TRUE(TooltipManager::Instance->gameObject().activeSelf());
}

// The enemy leader with two statuses and its intent, held by a finger.
inline void InfoPanel(ScreenFixture& f) {
    f.OpenBattle();
    Enemy& enemy = Leader();
    enemy.AddStatusEffect(FlowManager::GetSkill(SkillData::SkillItem::Poison), 3);
    enemy.AddStatusEffect(FlowManager::GetSkill(SkillData::SkillItem::Weaken), 2);
    f.Run(0.1f);
    const engine::Vec2 body = ScreenOf(enemy.transform(), {0, 1.0f, 0});
    f.Touch(body, true);
    f.Run(0.6f);
    f.Touch(body, false);
    f.Run(0.6f);  // slid all the way in
    ASSERT_TRUE(LongClickTooltipManager::Instance->IsShowing());
}

}  // namespace tooltip_views
