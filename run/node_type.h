#pragma once
#include <optional>

// The kind of a map node. The numbers are stored in the saved map: append only.
enum class NodeType {
    Start = 0,
    Enemy = 1,
    EliteEnemy = 2,
    Shop = 3,
    Rest = 4,
    Treasure = 5,
    Boss = 6
};

inline constexpr int kNodeTypeCount = 7;

// The kind stored under `number`, or none for a number no kind has.
inline std::optional<NodeType> NodeTypeFromNumber(int number) {
    if (number < 0 || number >= kNodeTypeCount) return std::nullopt;
    return static_cast<NodeType>(number);
}

// The battle a node of this kind opens ("NormalBattle", "EliteBattle",
// "BossBattle"), or null for a kind that opens none.
const char* BattleKindOf(NodeType type);
