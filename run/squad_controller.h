#pragma once
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "run/map_node.h"

class MapGenerator;

// The squad's marker on the map: a figure standing on the node last reached.
// A click or tap on a linked node of the next layer walks it there, saves the
// map and opens what the node holds.
class SquadController : public engine::Component {
public:
    engine::Ref<MapNode> currentNode;
    // The nodes left behind on the way here, from the start node on.
    std::vector<engine::Ref<MapNode>> walked;
    // Set in the scene: the line along the way walked.
    engine::Ref<engine::LineRenderer> wayLine;
    // Set in the scene.
    engine::Ref<MapGenerator> mapGenerator;
    float moveSpeed = 5;
    float clickThreshold = 0.2f;
    engine::Ref<engine::Animator> animator;
    // One animation set per squad group, chosen by "CurrentSquad".
    std::vector<std::string> animatorControllers;
    // The figure; it shows the chosen group's leader.
    engine::Ref<engine::SpriteRenderer> figure;

    void HandleMapReady();
    void CenterCameraOnSquad();
    // Stands the marker on `node` (a loaded map) without walking or saving.
    void PlaceOn(MapNode* node);
    bool IsWalking() const { return walk_.IsRunning(); }
    // Lights the nodes the squad can walk to next (none while it walks) and
    // draws the way walked up to its node.
    void MarkWay();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ProcessClick(engine::Vec3 worldPos);
    void MoveToNode(MapNode* targetNode);
    engine::Routine MoveToNodeRoutine(engine::Ref<MapNode> target);
    void Arrive(MapNode& node);
    // What the node opens is recorded as unfinished until it is done.
    void RecordVisit(MapNode& node);
    bool IsPointerOverRealUI() const;
    // An overlay is open or a scene is on its way: the map takes no clicks.
    bool InputBlocked() const;

    engine::Vec3 mouseDownPos_;
    bool isClickCandidate_ = false;
    engine::RoutineHandle walk_;
    bool subscribed_ = false;
};
