/*
 * Moves the squad's marker over the map and opens what it reaches. Update turns a press and a
 * release close together into a click, ProcessClick checks the move, and a routine walks the
 * marker to the node. Arrive then saves the map and the visit in one transaction before it loads a
 * battle or opens an overlay. currentNode changes only at the end of a walk, and MarkWay has to
 * run after each change to it, to walked or to the walking state.
 */
#include "run/squad_controller.h"

#include <optional>
#include <sstream>

#include "core/battle_data.h"
#include "core/level_manager.h"
#include "core/run_state.h"
#include "core/run_state_visits.h"
#include "core/sound_manager.h"
#include "engine/camera.h"
#include "engine/collider2d.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/world.h"
#include "run/event_manager.h"
#include "run/map_canvas.h"
#include "run/map_generator.h"
#include "run/map_save_load_manager.h"
#include "run/shop_manager.h"
#include "ui/camera_pan_controller.h"

namespace {

void PlaySound(const char* name) {
    if (SoundManager::Instance) SoundManager::Instance->Play(name);
}
void StopSound(const char* name) {
    if (SoundManager::Instance) SoundManager::Instance->Stop(name);
}

}  // namespace

void SquadController::Start() {
    if (mapGenerator) {
        mapGenerator->AddOnMapReady(this, [this] { HandleMapReady(); });
        subscribed_ = true;
    }
    const int squad = RunState::CurrentSquad();
    // A squad number outside the list leaves the animator's controller as it was.
    if (animator && squad >= 0 && squad < static_cast<int>(animatorControllers.size()))
        animator->controller = animatorControllers[static_cast<size_t>(squad)];
    // The figure looks like the chosen group's leader.
    if (figure) {
        if (const SquadProfilePtr leader = RunState::CurrentSquadMembers().front())
            figure->SetSprite(leader->squadSprite);
    }
}

void SquadController::OnDestroy() {
    // The subscription is keyed by this object, and its callback captures this, so it must not
    // outlive the component.
    if (subscribed_ && mapGenerator) mapGenerator->RemoveOnMapReady(this);
}

void SquadController::HandleMapReady() {
    currentNode = mapGenerator ? mapGenerator->GetStartNode() : nullptr;
    walked.clear();
    if (currentNode)
        transform().SetPosition(currentNode->transform().position());
    else
        engine::Log::Error("Start node not found in MapGenerator!");
    if (MapCanvas::Instance) MapCanvas::Instance->UpdateColors();
    // Needs currentNode already set, because the lit nodes are those it can move to.
    MarkWay();
    CenterCameraOnSquad();
}

void SquadController::MarkWay() {
    if (!mapGenerator) return;
    const bool walking = IsWalking();
    for (const auto& layer : mapGenerator->mapLayers)
        for (const auto& node : layer)
            if (node)
                node->MarkReachable(!walking &&
                                    mapGenerator->IsValidMove(currentNode.Get(), node.Get()));
    if (!wayLine) return;
    std::vector<engine::Vec3> points;
    for (const auto& node : walked)
        if (node) points.push_back(node->transform().position());
    // walked holds only nodes already left, so the current one closes the line: after A, B, C it
    // holds A and B, and the line runs A, B, C. On the start node there are no points and the line
    // is cleared.
    if (currentNode && !points.empty()) points.push_back(currentNode->transform().position());
    wayLine->SetPoints(std::move(points));
}

// Neither walked nor the lit nodes are touched here; MarkWay has to be called separately. A null
// node leaves the marker where it stands.
void SquadController::PlaceOn(MapNode* node) {
    currentNode = node;
    if (node) transform().SetPosition(node->transform().position());
}

void SquadController::CenterCameraOnSquad() {
    CameraPanController::CentreMainCameraOn(transform().position().x);
}

bool SquadController::IsPointerOverRealUI() const {
    // Touch and mouse alike: a press or release on the interface is the
    // interface's, never the map's.
    return engine::EventSystem::Instance().IsPointerOverUI();
}

bool SquadController::InputBlocked() const {
    if (LevelManager::Instance && LevelManager::Instance->isLoading) return true;
    return MapCanvas::Instance && MapCanvas::Instance->IsOverlayOpen();
}

void SquadController::Update() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        if (IsPointerOverRealUI() || InputBlocked()) {
            // Dropping the candidate here keeps the later release of a blocked press from counting
            // as a click.
            isClickCandidate_ = false;
            return;
        }
        mouseDownPos_ = cam->ScreenToWorldPoint(engine::Input::mousePosition());
        isClickCandidate_ = true;
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        if (IsPointerOverRealUI()) {
            isClickCandidate_ = false;
            return;
        }
        const engine::Vec3 p = cam->ScreenToWorldPoint(engine::Input::mousePosition());
        // The distance is in world units: with a threshold of 0.2, a release 0.15 away is a click
        // and one 0.3 away is a drag.
        if (isClickCandidate_ && (p - mouseDownPos_).Length() < clickThreshold) ProcessClick(p);
        isClickCandidate_ = false;
    }
}

void SquadController::ProcessClick(engine::Vec3 worldPos) {
    std::ostringstream pos;
    pos << "(" << worldPos.x << ", " << worldPos.y << ", " << worldPos.z << ")";
    engine::Log::Info("Clicked world pos: " + pos.str());
    // Checked again because an overlay may have opened or a load begun between press and release.
    if (InputBlocked()) return;
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(worldPos.xy());
    if (!hit) return;
    // The collider may sit on a child of the node, so the node is looked up through the parents.
    auto* node = hit->gameObject().GetComponentInParent<MapNode>();
    if (node && mapGenerator && mapGenerator->IsValidMove(currentNode.Get(), node)) {
        PlaySound("Walk");
        MoveToNode(node);
    }
}

void SquadController::MoveToNode(MapNode* targetNode) {
    // A click during a walk replaces that walk. The move was still checked from the node left
    // behind, and the new walk starts from the marker's present position.
    StopAllRoutines();
    walk_ = StartRoutine(MoveToNodeRoutine(engine::Ref<MapNode>(*targetNode)));
    // Must follow the assignment of walk_, which IsWalking reads.
    MarkWay();  // nothing is lit while the squad walks
}

engine::Routine SquadController::MoveToNodeRoutine(engine::Ref<MapNode> target) {
    if (animator) animator->SetBool("Walk", true);
    const engine::Vec3 start = transform().position();
    const engine::Vec3 end = target ? target->transform().position() : start;
    // moveSpeed is walks per second, not distance per second: 5 gives 0.2 seconds for a near or a
    // far node alike. At 0.05 seconds a frame, t goes 0.25, 0.5, 0.75, 1. Zero or less finishes in
    // a single step.
    const float duration = moveSpeed > 0 ? 1 / moveSpeed : 0;
    float t = 0;
    while (t < 1) {
        t = duration > 0 ? t + engine::Time::deltaTime() / duration : 1;
        // A long frame can push t past 1; the clamp keeps the marker from overshooting the node.
        transform().SetPosition(start + (end - start) * engine::Clamp01(t));
        co_await engine::NextFrame();
    }
    if (animator) animator->SetBool("Walk", false);
    transform().SetPosition(end);
    // The node may be gone by the end of the walk; the squad then keeps its old currentNode and
    // nothing opens.
    if (!target) co_return;
    if (currentNode) walked.push_back(currentNode);
    currentNode = target;
    // The routine is still running here, so the handle is cleared by hand; otherwise MarkWay would
    // see a walk and light nothing.
    walk_ = {};
    MarkWay();
    Arrive(*target);
}

void SquadController::RecordVisit(MapNode& node) {
    std::optional<RunState::Visit::Kind> kind;
    if (node.nodeType == NodeType::Shop) kind = RunState::Visit::Kind::Shop;
    if (node.nodeType == NodeType::Rest) kind = RunState::Visit::Kind::Rest;
    if (node.nodeType == NodeType::Treasure) kind = RunState::Visit::Kind::Event;
    const int layer = mapGenerator ? mapGenerator->GetLayerIndex(&node) : -1;
    if (!kind || layer < 0) {
        // Battles, the start and nodes in no known layer clear the record, so an earlier visit is
        // not resumed by mistake.
        RunState::ClearVisit();
        return;
    }
    RunState::Visit visit;
    visit.kind = *kind;
    visit.layer = layer;
    const auto& nodes = mapGenerator->mapLayers[static_cast<size_t>(layer)];
    // The node is stored by its position in the layer: the third node of layer 2 is saved as layer
    // 2, node 2.
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].Get() == &node) visit.node = static_cast<int>(i);
    RunState::SaveVisit(visit);
}

void SquadController::Arrive(MapNode& node) {
    const char* battle = BattleKindOf(node.nodeType);
    {
        // The squad is saved on its new node before anything opens. Entering a
        // battle also marks it unwon in the same commit, so a crash before the
        // battle scene starts resumes that battle instead of skipping it.
        RunState::Transaction tx;
        if (MapSaveLoadManager::Instance) MapSaveLoadManager::Instance->SaveMap();
        if (battle) RunState::SetBattleWon(false);
        RecordVisit(node);
    }
    StopSound("Walk");

    if (battle) {
        // The battle's kind is set before the scene load is requested, and the return keeps the
        // map's overlays shut.
        BattleData::battleStarted = true;
        BattleData::currentBattle = battle;
        if (LevelManager::Instance) LevelManager::Instance->LoadScene("Main", "CrossFade", 0);
        return;
    }
    switch (node.nodeType) {
        case NodeType::Shop:
            // ShowShop looks up the unfinished visit, so the record above has to be saved before
            // this call.
            if (auto* shop = engine::FindObjectOfType<ShopManager>()) shop->ShowShop();
            break;
        case NodeType::Rest:
            if (auto* canvas = engine::FindObjectOfType<MapCanvas>()) canvas->ShowRest();
            break;
        case NodeType::Treasure:
            if (auto* events = engine::FindObjectOfType<EventManager>()) events->ShowEventScreen();
            break;
        default:
            break;  // the start opens nothing
    }
}
