#include "scenes/board_preview.h"

#include <algorithm>

#include "battle/enemy.h"
#include "battle/enemy_manager.h"
#include "battle/player.h"
#include "core/const_keys.h"
#include "core/game_instance.h"
#include "engine/game_object.h"
#include "engine/save_store.h"
#include "scenes/combatant_templates.h"

namespace {

SkillDataPtr SkillOf(SkillData::SkillItem kind) {
    for (const auto& s : GameInstance::Instance->SkillDataList)
        if (s->skillItem == kind) return s;
    return nullptr;
}

}  // namespace

void BoardPreview::Start() {
    GameInstance* gi = GameInstance::Instance;
    if (!gi || !gi->IsDataLoaded) return;
    const float squadX[] = {-3.5f, -7.0f, -10.5f};
    const float enemyX[] = {4.5f, 9.0f};

    int group = engine::SaveStore::Default().LoadInt(ConstKeys::CURRENT_SQUAD, 0);
    auto playerTemplate = combatant_templates::PlayerTemplate();
    for (int i = 0; i < 3; ++i) {
        size_t index = static_cast<size_t>(3 * group + i);
        if (index >= gi->SquadDataList.size()) break;
        auto* p = engine::Instantiate<Player>(playerTemplate, &transform());
        p->transform().SetLocalPosition({squadX[i], kGroundY, 0});
        p->Init(CharacterData{gi->SquadDataList[index]});
        p->defaultCardPos = i;
        p->isLeader = i == 0;
        if (i == 0) p->AddBlock(5);
        if (i == 1) p->AddStatusEffect(SkillOf(SkillData::SkillItem::Weaken), 1);
        if (i == 2) p->AddStatusEffect(SkillOf(SkillData::SkillItem::Regenerate), 2);
    }

    std::vector<EnemyProfilePtr> firstLevel;
    for (const auto& e : gi->EnemyDataList)
        if (e->level == 1) firstLevel.push_back(e);
    auto enemyTemplate = combatant_templates::EnemyTemplate();
    EnemyManager* em = EnemyManager::Instance;
    for (size_t i = 0; i < 2 && i < firstLevel.size(); ++i) {
        auto* e = engine::Instantiate<Enemy>(enemyTemplate, &transform());
        e->transform().SetLocalPosition({enemyX[i], kGroundY, 0});
        e->Init(CharacterData{firstLevel[i]});
        e->isLeader = i == 0;
        e->AddIntent(SkillOf(SkillData::SkillItem::Attack), std::max(1, firstLevel[i]->maxAttack));
        if (i == 0) e->AddIntent(SkillOf(SkillData::SkillItem::Poison), 2);
        if (i == 1) e->AddStatusEffect(SkillOf(SkillData::SkillItem::PersistentBlock), 3);
        if (em) em->enemies.emplace_back(e);
    }
}
