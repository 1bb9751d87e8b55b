#include "run/map_node.h"

bool MapNode::IsConnectedTo(const MapNode* node) const {
    if (!node) return false;
    for (const auto& n : connectedNodes)
        if (n.Get() == node) return true;
    return false;
}
