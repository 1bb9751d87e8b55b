// The turn flow's lookup of skill records by kind in the catalogue.
#include "battle/flow_manager.h"

#include <gtest/gtest.h>

#include "combatant_kit.h"
#include "core/game_instance.h"
#include "engine/world.h"
#include "support/app_fixture.h"

namespace {

using combatant_kit::Kind;

class FlowSkills : public testing_support::AppFixture {};

TEST_F(FlowSkills, FirstRecordOfTheKindOrNone) {
    // With no GameInstance in the world the lookup gives null, so callers can ask before a
    // catalogue exists.
    EXPECT_EQ(FlowManager::GetSkill(Kind::Poison), nullptr) << "no catalogue";
    GameInstance* gi = nullptr;
    {
        engine::BuildScope scope;
        gi = &engine::GameObject::Create("GameInstance").AddComponent<GameInstance>();
    }
    auto attack = combatant_kit::Record(Kind::Attack);
    auto poison = combatant_kit::Record(Kind::Poison);
    // The null entry sits before the Poison records, so the search has to step over it. Two Poison
    // records show that the earlier one wins; the comparison is by pointer, not by kind.
    gi->SkillDataList = {attack, nullptr, poison, combatant_kit::Record(Kind::Poison)};
    EXPECT_EQ(FlowManager::GetSkill(Kind::Poison), poison);
    EXPECT_EQ(FlowManager::GetSkill(Kind::Attack), attack);
    EXPECT_EQ(FlowManager::GetSkill(Kind::Burn), nullptr);
}

}  // namespace
