/*
 * Turns a map and the squad's place on it into a JSON record and back. The record holds kinds,
 * positions and the way walked, but no links between nodes. Writing and reading share key names
 * and the order of coordinates, so the two must change together. Reading stops at the first thing
 * that does not fit and returns a text naming it and its place, so the caller gets either a whole
 * map or a reason.
 */
#include "run/map_save_data.h"

#include <cmath>

namespace {

using nlohmann::json;

// Positions go through the text as doubles: every float comes back exactly.
json ToJson(engine::Vec3 p) {
    return json::array(
        {static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z)});
}

// A number written with a fraction, such as 2.0, is stored as floating point and does not pass.
bool IsInt(const json& v) {
    return v.is_number_integer();
}

}  // namespace

// Each node's indexes are taken from its place in the layout, which is what FromJson later checks
// them against. The way walked is not filled in here.
MapSaveData MapSaveData::Of(const MapLayout& layout, int layer, int node) {
    MapSaveData data;
    for (size_t l = 0; l < layout.layers.size(); ++l) {
        LayerData ld;
        for (size_t i = 0; i < layout.layers[l].size(); ++i)
            ld.nodes.push_back({layout.layers[l][i].type, layout.layers[l][i].position,
                                static_cast<int>(l), static_cast<int>(i)});
        data.layers.push_back(std::move(ld));
    }
    data.currentLayerIndex = layer;
    data.currentNodeIndex = node;
    return data;
}

nlohmann::json MapSaveData::ToJson() const {
    json out;
    json jl = json::array();
    for (const auto& layer : layers) {
        json nodes = json::array();
        // The leading :: picks the helper for positions, which the member function of the same
        // name would otherwise hide. Kinds are stored as numbers, so renumbering NodeType would
        // change the meaning of existing records.
        for (const auto& n : layer.nodes)
            nodes.push_back({{"nodeType", static_cast<int>(n.nodeType)},
                             {"position", ::ToJson(n.position)},
                             {"layerIndex", n.layerIndex},
                             {"nodeIndex", n.nodeIndex}});
        jl.push_back({{"nodes", std::move(nodes)}});
    }
    out["layers"] = std::move(jl);
    out["currentLayerIndex"] = currentLayerIndex;
    out["currentNodeIndex"] = currentNodeIndex;
    out["walked"] = walked;
    return out;
}

MapSaveData::ReadResult MapSaveData::FromJson(const nlohmann::json& value,
                                              map_rules::Spacing spacing) {
    if (!value.is_object()) return std::string("not a record");
    auto layersIt = value.find("layers");
    if (layersIt == value.end() || !layersIt->is_array() || layersIt->empty())
        return std::string("no layers");
    // The checks below take the last entry for the boss layer, which holds only when the record
    // has the full number of layers.
    if (layersIt->size() != static_cast<size_t>(map_rules::kTotalLayers))
        return std::to_string(layersIt->size()) + " layers, not " +
               std::to_string(map_rules::kTotalLayers);
    MapSaveData data;
    for (size_t l = 0; l < layersIt->size(); ++l) {
        const json& jl = (*layersIt)[l];
        const std::string where = "layer " + std::to_string(l);
        if (!jl.is_object() || !jl.contains("nodes") || !jl["nodes"].is_array())
            return where + " has no node list";
        if (jl["nodes"].empty()) return where + " has no nodes";
        // The first and last layers must have exactly one node, the others 2 to 4, as the
        // generator makes them: layer 3 with 5 nodes is refused.
        const bool single = l == 0 || l + 1 == layersIt->size();
        const size_t count = jl["nodes"].size();
        if (single ? count != 1
                   : count < static_cast<size_t>(map_rules::kMinLayerNodes) ||
                         count > static_cast<size_t>(map_rules::kMaxLayerNodes))
            return where + " has " + std::to_string(count) + " nodes, off the layer table";
        LayerData layer;
        for (size_t i = 0; i < jl["nodes"].size(); ++i) {
            const json& jn = jl["nodes"][i];
            const std::string node = where + " node " + std::to_string(i);
            if (!jn.is_object()) return node + " is not a record";
            if (!jn.contains("nodeType") || !IsInt(jn["nodeType"])) return node + " has no kind";
            // Empty for a number that is no known kind, so such a value never gets into the map as
            // a NodeType.
            auto type = NodeTypeFromNumber(jn["nodeType"].get<int>());
            if (!type) return node + " has the unknown kind " + jn["nodeType"].dump();
            // The indexes repeat what the place in the lists already says, and a disagreement
            // shows that entries were moved or lost. The second node of layer 3 must carry
            // layerIndex 3 and nodeIndex 1.
            if (!jn.contains("layerIndex") || !IsInt(jn["layerIndex"]) ||
                jn["layerIndex"].get<int>() != static_cast<int>(l))
                return node + " has a layer index out of place";
            if (!jn.contains("nodeIndex") || !IsInt(jn["nodeIndex"]) ||
                jn["nodeIndex"].get<int>() != static_cast<int>(i))
                return node + " has a node index out of place";
            const json* pos = jn.contains("position") ? &jn["position"] : nullptr;
            if (!pos || !pos->is_array() || pos->size() != 3) return node + " has no position";
            NodeData n;
            // Lets the loop fill x, y and z in the order in which the helper above writes them.
            float* xyz[3] = {&n.position.x, &n.position.y, &n.position.z};
            for (size_t k = 0; k < 3; ++k) {
                const json& c = (*pos)[k];
                if (!c.is_number()) return node + " has a position that is not a number";
                const double d = c.get<double>();
                if (!std::isfinite(d)) return node + " has a position that is not a number";
                *xyz[k] = static_cast<float>(d);
            }
            // `spacing` has to be the one the map was laid out with, or good nodes may be refused.
            // With 3 and 2, a node at x 31 is off the map, since the limit is 30.
            if (!map_rules::OnTheMap(n.position, spacing))
                return node + " lies off the map at " + pos->dump();
            n.nodeType = *type;
            n.layerIndex = static_cast<int>(l);
            n.nodeIndex = static_cast<int>(i);
            layer.nodes.push_back(n);
        }
        data.layers.push_back(std::move(layer));
    }
    if (!value.contains("currentLayerIndex") || !IsInt(value["currentLayerIndex"]) ||
        !value.contains("currentNodeIndex") || !IsInt(value["currentNodeIndex"]))
        return std::string("no squad node");
    data.currentLayerIndex = value["currentLayerIndex"].get<int>();
    data.currentNodeIndex = value["currentNodeIndex"].get<int>();
    // The order matters: the layer is proved to exist before it is used to look up its node count.
    // In layer 0 only node 0 passes.
    if (data.currentLayerIndex < 0 ||
        data.currentLayerIndex >= static_cast<int>(data.layers.size()) ||
        data.currentNodeIndex < 0 ||
        data.currentNodeIndex >=
            static_cast<int>(data.layers[static_cast<size_t>(data.currentLayerIndex)].nodes.size()))
        return "the squad stands off the map (layer " + std::to_string(data.currentLayerIndex) +
               ", node " + std::to_string(data.currentNodeIndex) + ")";
    // Only looks: a way that does not fit is dropped, the map still loads.
    auto walked = value.find("walked");
    // The way has at most one node for each layer before the squad's: in layer 3, up to three
    // entries, for layers 0 to 2. This bound also keeps the layer lookup below in range.
    if (walked != value.end() && walked->is_array() &&
        walked->size() <= static_cast<size_t>(data.currentLayerIndex)) {
        for (size_t l = 0; l < walked->size(); ++l) {
            const json& n = (*walked)[l];
            if (!IsInt(n) || n.get<int>() < 0 ||
                n.get<int>() >= static_cast<int>(data.layers[l].nodes.size())) {
                // All or nothing: if the second entry does not fit, the first goes as well, so no
                // partial way is kept.
                data.walked.clear();
                break;
            }
            data.walked.push_back(n.get<int>());
        }
    }
    return data;
}
