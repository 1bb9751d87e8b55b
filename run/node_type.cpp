/*
 * Gives the three fighting kinds their battle names; null tells LoadMap that a node has no battle
 * to resume.
 */
#include "run/node_type.h"

#include "core/battle_data.h"

const char* BattleKindOf(NodeType type) {
    switch (type) {
        case NodeType::Enemy:
            return BattleData::BATTLE_NORMAL;
        case NodeType::EliteEnemy:
            return BattleData::BATTLE_ELITE;
        case NodeType::Boss:
            return BattleData::BATTLE_BOSS;
        default:
            return nullptr;
    }
}
