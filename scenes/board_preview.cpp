/*
 * Fills the board in one pass at Start, reading the catalogue from GameInstance and placing its
 * objects through PlayerManager and EnemyManager. Players come first, because the card rows are
 * built from them, then the enemies, and the dice are rolled last. Missing data or managers leave
 * the board empty, and short lists give fewer combatants.
 */
#include "scenes/board_preview.h"

#include <algorithm>

#include "battle/card_action.h"
#include "battle/card_manager.h"
#include "battle/dice_manager.h"
#include "battle/enemy.h"
#include "battle/enemy_manager.h"
#include "battle/player.h"
#include "battle/player_manager.h"
#include "core/const_keys.h"
#include "core/game_instance.h"
#include "engine/game_object.h"
#include "engine/save_store.h"

namespace {

// Gives the first skill of the kind, or null when the catalogue has none. It uses GameInstance
// unchecked, so call it after Start's guard.
SkillDataPtr SkillOf(SkillData::SkillItem kind) {
    for (const auto& s : GameInstance::Instance->SkillDataList)
        if (s->skillItem == kind) return s;
    return nullptr;
}

template <class T>
T* SpawnAt(const engine::Template& tmpl, const engine::Ref<engine::GameObject>& place, engine::Transform& board) {
    T* c = engine::Instantiate<T>(tmpl, &board);
    // Without a place the object stays where its template put it.
    if (c && place) c->transform().SetPosition(place->transform().position());
    return c;
}

}  // namespace

void BoardPreview::Start() {
    GameInstance* gi = GameInstance::Instance;
    PlayerManager* pm = PlayerManager::Instance;
    EnemyManager* em = EnemyManager::Instance;
    if (!gi || !gi->IsDataLoaded || !pm || !em) return;
    if (CardAction::Instance) CardAction::Instance->skillData = gi->SkillDataList;

    int group = engine::SaveStore::Default().LoadInt(ConstKeys::CURRENT_SQUAD, 0);
    for (int i = 0; i < 3; ++i) {
        // Squads lie one after another in threes: group 2 with i = 1 gives index 7.
        size_t index = static_cast<size_t>(3 * group + i);
        if (index >= gi->SquadDataList.size() || static_cast<size_t>(i) >= pm->spawnPositions.size()) break;
        auto* p = SpawnAt<Player>(pm->playerTemplate, pm->spawnPositions[static_cast<size_t>(i)], transform());
        p->Init(CharacterData{gi->SquadDataList[index]});
        p->defaultCardPos = i;
        p->isLeader = i == 0;
        pm->players.emplace_back(p);
    }
    // The card rows need all three players; a shorter squad gets neither cards nor the sample
    // status and block.
    if (pm->players.size() == 3) {
        if (CardManager::Instance)
            CardManager::Instance->Init(pm->players[0].Get(), pm->players[1].Get(), pm->players[2].Get());
        pm->players[1]->AddStatusEffect(SkillOf(SkillData::SkillItem::Weaken), 1);
        pm->players[0]->AddBlock(5);
    }
    pm->PrepareLine();
    pm->SetSwapCount(pm->swapCount);

    // Two enemies of the first level take places 0 and 3.
    std::vector<EnemyProfilePtr> firstLevel;
    for (const auto& e : gi->EnemyDataList)
        if (e->level == 1) firstLevel.push_back(e);
    // These are indices into spawnPositions; a single first-level enemy takes place 0.
    const size_t places[] = {0, 3};
    for (size_t i = 0; i < 2 && i < firstLevel.size(); ++i) {
        if (places[i] >= em->spawnPositions.size()) break;
        auto* e = SpawnAt<Enemy>(em->enemyTemplate, em->spawnPositions[places[i]], transform());
        e->Init(CharacterData{firstLevel[i]});
        e->isLeader = i == 0;
        // A profile with a maxAttack of 0 still shows an attack of 1.
        e->AddIntent(SkillOf(SkillData::SkillItem::Attack), std::max(1, firstLevel[i]->maxAttack));
        if (i == 0) e->AddIntent(SkillOf(SkillData::SkillItem::Poison), 2);
        if (i == 1) e->AddStatusEffect(SkillOf(SkillData::SkillItem::PersistentBlock), 3);
        em->enemies.emplace_back(e);
    }

    if (DiceManager::Instance) DiceManager::Instance->RollAllDiceAgain();
}
