// The "Map" scene through the store and the pointer on the simulated clock:
// the saved map's round trip and its mends, the battle resume, the walk from
// node to node into a battle and back, and the drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/game_manager.h"
#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/level_manager.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/render/line_renderer.h"
#include "engine/world.h"
#include "run/map_canvas.h"
#include "run/map_layout.h"
#include "run/map_save_data.h"
#include "run/map_save_load_manager.h"
#include "run/rewards_manager.h"
#include "scenes/map_kit.h"
#include "scenes/ui_builder.h"
#include "support/app_fixture.h"
#include "support/object_lookup.h"
#include "ui/camera_pan_controller.h"

namespace {

using map_kit::ActiveScene;
using map_kit::Generator;
using map_kit::Node;
using map_kit::ScreenOf;
using map_kit::Squad;

// Shared ground for the map tests. A test puts keys in the store, opens "Map" by way of the title
// and then looks at the live scene and at the record it saved. Scene changes take simulated time,
// so the helpers here run frames until a scene is active instead of expecting it at once.
class MapScene : public testing_support::AppFixture {
protected:
    // The title first, then "Map" through the loader, as a player gets there.
    void OpenMapThroughLoader() {
        // The title scene has to be up before the loader is used: LevelManager::Instance is
        // checked right after and then asked for the map.
        OpenGameScene("Title");
        ASSERT_NE(LevelManager::Instance, nullptr);
        LevelManager::Instance->LoadScene("Map", "CrossFade", 0);
        RunUntilScene("Map");
        RunFor(1.0f);  // the cross-fade out
    }
    // Waits for at most `frames` frames. If the named scene is already active the loop runs none,
    // so a test that opens the same scene again must leave it first. A failed assertion returns
    // from this helper only, not from the test that called it.
    void RunUntilScene(const std::string& name, int frames = 400) {
        for (int i = 0; i < frames && ActiveScene() != name; ++i) RunFrames(1);
        ASSERT_EQ(ActiveScene(), name);
        RunFrames(2);
    }
    // Writes straight to the store, past the scene, so a test calls it before the map opens.
    void SaveRecord(const MapSaveData& data) {
        store().SaveJson(ConstKeys::MAP_SAVE_DATA, data.ToJson());
    }
    // Reads the record from the store, not from the scene, so it shows what a restart would find.
    // It returns a value, which rules out the ASSERT macros: a missing or unreadable record is
    // reported by EXPECT and an empty MapSaveData goes back to the caller.
    MapSaveData StoredRecord() {
        auto json = store().LoadJson(ConstKeys::MAP_SAVE_DATA);
        EXPECT_TRUE(json.has_value());
        auto read = MapSaveData::FromJson(json.value_or(nlohmann::json{}));
        // The text is streamed only when the expectation fails, which is when the variant holds
        // the message, so this std::get does not throw on a good record.
        EXPECT_TRUE(std::holds_alternative<MapSaveData>(read)) << std::get<std::string>(read);
        return std::holds_alternative<MapSaveData>(read) ? std::get<MapSaveData>(read)
                                                         : MapSaveData{};
    }
    // Adds both ways a sound can be started, so a test need not know which one the walk uses.
    int WalkSounds() const {
        return audio.Count(engine::AudioEvent::Kind::Play, "Walk") +
               audio.Count(engine::AudioEvent::Kind::PlayOneShot, "Walk");
    }
    // The layers' links, each sorted, as the rules see the node objects.
    static std::vector<std::vector<std::vector<int>>> Links(const MapLayout& layout) {
        // Indexed by layer, then node, then link. Two maps with the same links in another order,
        // say {2, 0} and {0, 2}, give equal results.
        std::vector<std::vector<std::vector<int>>> out;
        for (const auto& layer : layout.layers) {
            out.emplace_back();
            for (auto node : layer) {
                // The loop variable is a copy, so the sort leaves the caller's layout as it was.
                std::sort(node.links.begin(), node.links.end());
                out.back().push_back(node.links);
            }
        }
        return out;
    }
};

// With no saved map the scene makes one itself. The test never calls a save, so the record read
// below can only come from opening the scene.
TEST_F(MapScene, ANewMapIsWholeSavedWithTheSquadOnTheStartAndTheCameraNearIt) {
    map_kit::SaveFreshRun(store());
    OpenMapThroughLoader();
    MapGenerator* gen = Generator();
    ASSERT_NE(gen, nullptr);
    ASSERT_EQ(gen->mapLayers.size(), 10u);
    EXPECT_EQ(Squad()->currentNode.Get(), gen->GetStartNode());
    EXPECT_EQ(Squad()->transform().position(), gen->GetStartNode()->transform().position());
    const MapSaveData saved = StoredRecord();
    EXPECT_EQ(saved.layers.size(), 10u);
    EXPECT_EQ(saved.currentLayerIndex, 0);
    EXPECT_EQ(saved.currentNodeIndex, 0);
    // Start at x = 0: the camera goes to 4, inside the scene's limits.
    auto* pan = engine::Camera::main()->gameObject().GetComponent<CameraPanController>();
    ASSERT_NE(pan, nullptr);
    // The expected value goes through the controller's own Clamp, so it follows the limits if they
    // change.
    EXPECT_EQ(engine::Camera::main()->transform().position().x, pan->Clamp(4));
    // The limits bring both ends of the map into view, whole.
    const float halfWidth =
        engine::Camera::main()->orthographicSize * engine::Camera::main()->aspect();
    // An orthographic camera's size is half the view's height, and times the aspect it is half the
    // width. With a size of 5 and an aspect of 2 the view reaches 10 units to each side, so a
    // camera at minX sees as far left as minX - 10. The start needs more than 1 unit to spare
    // there, the last node more than 1.5 on the right.
    EXPECT_LT(pan->minX - halfWidth, gen->GetStartNode()->transform().position().x - 1);
    EXPECT_GT(pan->maxX + halfWidth, Node(9, 0)->transform().position().x + 1.5f);
}

// The round trip in two halves: a record written by hand is shown by the scene, then the scene's
// own save is compared with that record.
TEST_F(MapScene, SaveThenLoadGivesTheSameNodesKindsPositionsOrderLinksAndSquadNode) {
    engine::Random::Seed(77);
    MapLayout layout = map_rules::GenerateMap();
    // Positions the spacing never makes, to see each float come back exactly.
    for (size_t l = 0; l < layout.layers.size(); ++l)
        for (size_t i = 0; i < layout.layers[l].size(); ++i) {
            // Changed before the record is made, so both sides hold the odd values. Node 1 of
            // layer 2 moves about 0.2000001 in x and gets a z of about -0.599967; i + 1 makes node
            // 0 move too.
            auto& p = layout.layers[l][i].position;
            p.x += 0.1f * static_cast<float>(i + 1) + 1e-7f;
            p.z = -0.3f * static_cast<float>(l) + 3.3e-5f;
        }
    const MapSaveData first = MapSaveData::Of(layout, 3, 1);  // a Shop: no battle
    SaveRecord(first);
    // With this status a battle node would open "Main" and leave no map to look at; on a Shop it
    // opens nothing.
    store().Save(ConstKeys::CURRENT_BATTLE_STATUS, false);
    OpenMapThroughLoader();
    ASSERT_EQ(ActiveScene(), "Map");
    MapGenerator* gen = Generator();
    const MapLayout shown = gen->Layout();
    // Sizes are asserted, not just expected, because the loops below index both layouts by the
    // first one's size.
    ASSERT_EQ(shown.layers.size(), layout.layers.size());
    for (size_t l = 0; l < layout.layers.size(); ++l) {
        ASSERT_EQ(shown.layers[l].size(), layout.layers[l].size()) << "layer " << l;
        for (size_t i = 0; i < layout.layers[l].size(); ++i) {
            EXPECT_EQ(shown.layers[l][i].type, layout.layers[l][i].type);
            EXPECT_EQ(shown.layers[l][i].position, layout.layers[l][i].position);
        }
    }
    EXPECT_EQ(Links(shown), Links(layout));
    EXPECT_EQ(Squad()->currentNode.Get(), Node(3, 1));

    // Saved again from the scene and reopened as after a restart: the same record.
    MapSaveLoadManager::Instance->SaveMap();
    RunFrames(1);
    ReopenStore();
    const MapSaveData again = StoredRecord();
    // JSON arrays compare element by element, so this check is strict about order, unlike Links()
    // above.
    EXPECT_EQ(again.ToJson(), first.ToJson());
}

// One row of the table: the two stored facts that decide, and what must be open afterwards. A null
// battle means that none may start.
struct ResumeCase {
    NodeType kind;
    std::optional<bool> won;  // "CurrentBattleStatus"; none: absent
    const char* scene;        // what opens
    const char* battle;       // BattleData::currentBattle when "Main" opens
};

// "Main" opens only for an Enemy, EliteEnemy or Boss node whose status is not true. An absent
// status counts as not won, as the second Enemy row shows; on the other kinds the status changes
// nothing.
TEST_F(MapScene, ResumeTableNodeKindAndBattleStatusDecideWhatOpens) {
    const ResumeCase cases[] = {
        {NodeType::Start, false, "Map", nullptr},
        {NodeType::Start, true, "Map", nullptr},
        {NodeType::Enemy, false, "Main", BattleData::BATTLE_NORMAL},
        {NodeType::Enemy, std::nullopt, "Main", BattleData::BATTLE_NORMAL},
        {NodeType::Enemy, true, "Map", nullptr},
        {NodeType::EliteEnemy, false, "Main", BattleData::BATTLE_ELITE},
        {NodeType::EliteEnemy, true, "Map", nullptr},
        {NodeType::Boss, false, "Main", BattleData::BATTLE_BOSS},
        {NodeType::Boss, true, "Map", nullptr},
        {NodeType::Shop, false, "Map", nullptr},
        {NodeType::Shop, true, "Map", nullptr},
        {NodeType::Rest, false, "Map", nullptr},
        {NodeType::Rest, true, "Map", nullptr},
        {NodeType::Treasure, false, "Map", nullptr},
        {NodeType::Treasure, true, "Map", nullptr},
    };
    RegisterGameScenes();
    OpenGameScene("Title");
    engine::Random::Seed(5);
    const MapLayout layout = map_rules::GenerateMap();
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)) + ", status " +
                     (c.won ? (*c.won ? "true" : "false") : "absent"));
        // A fresh copy for each row, so the kind set for one case does not reach the next.
        MapLayout map = layout;
        // Only the kind changes, at a fixed place. The table relies on the reader taking any known
        // kind on this layer, even a Start or a Boss on layer 2.
        map.layers[2][0].type = c.kind;
        SaveRecord(MapSaveData::Of(map, 2, 0));
        if (c.won)
            store().Save(ConstKeys::CURRENT_BATTLE_STATUS, *c.won);
        else
            store().DeleteKey(ConstKeys::CURRENT_BATTLE_STATUS);
        // Marks that the map scene has to overwrite when it resumes a battle. Without them a value
        // left by the row before could pass for a fresh one.
        BattleData::currentBattle = "none";
        BattleData::battleStarted = false;
        LevelManager::Instance->LoadScene("Map", "CrossFade", 0);
        RunUntilScene("Map");
        RunFor(3.0f);  // long enough for a resumed battle to have opened
        EXPECT_EQ(ActiveScene(), c.scene);
        if (c.battle) {
            EXPECT_EQ(BattleData::currentBattle, c.battle);
            EXPECT_TRUE(BattleData::battleStarted);
        } else {
            EXPECT_EQ(BattleData::currentBattle, "none");
            EXPECT_EQ(Squad()->currentNode.Get(), Node(2, 0));
        }
        // Back to neutral ground for the next case.
        LevelManager::Instance->LoadScene("Title", "CrossFade", 0);
        // The title must really be active before the next row, or waiting for "Map" would end at
        // once on the old scene.
        RunUntilScene("Title");
        RunFor(1.0f);
    }
}

// One way to spoil a good record. `damage` edits the JSON in place, and `reason` ties the refusal
// to that damage, so a record refused for some other cause fails the test.
struct BrokenCase {
    const char* name;
    std::function<void(nlohmann::json&)> damage;
    const char* reason;  // part of the logged message
};

// However the record is spoiled, the outcome is the same: one warning, no error, and a new map
// saved in its place with the squad on the start.
TEST_F(MapScene, ASavedRecordThatIsNoWholeMapIsLoggedDeletedAndReplaced) {
    const BrokenCase cases[] = {
        {"no layers", [](nlohmann::json& j) { j["layers"] = nlohmann::json::array(); },
         "no layers"},
        {"layers missing", [](nlohmann::json& j) { j.erase("layers"); }, "no layers"},
        {"not a record", [](nlohmann::json& j) { j = 12; }, "not a record"},
        {"an empty layer",
         [](nlohmann::json& j) { j["layers"][4]["nodes"] = nlohmann::json::array(); },
         "layer 4 has no nodes"},
        {"a node index out of place",
         [](nlohmann::json& j) { j["layers"][2]["nodes"][1]["nodeIndex"] = 7; }, "node index"},
        {"a layer index out of place",
         [](nlohmann::json& j) { j["layers"][2]["nodes"][0]["layerIndex"] = -1; }, "layer index"},
        {"an unknown kind", [](nlohmann::json& j) { j["layers"][3]["nodes"][0]["nodeType"] = 9; },
         "unknown kind 9"},
        {"a position that is no number",
         [](nlohmann::json& j) { j["layers"][1]["nodes"][0]["position"][1] = "up"; }, "position"},
        {"three layers",
         [](nlohmann::json& j) {
             // Layers 0 to 2 stay and the rest go, so what is left is a record of sound layers
             // that is too short.
             j["layers"].erase(j["layers"].begin() + 3, j["layers"].end());
             j["currentLayerIndex"] = 0;
         },
         "3 layers, not 10"},
        {"a position of 1e308",
         [](nlohmann::json& j) { j["layers"][2]["nodes"][0]["position"][0] = 1e308; },
         "layer 2 node 0 lies off the map"},
        {"a position of -1e308",
         [](nlohmann::json& j) { j["layers"][2]["nodes"][1]["position"][1] = -1e308; },
         "layer 2 node 1 lies off the map"},
        {"a node far below the map",
         [](nlohmann::json& j) { j["layers"][5]["nodes"][0]["position"][1] = -400.0; },
         "layer 5 node 0 lies off the map"},
        {"a boss layer of two nodes",
         [](nlohmann::json& j) {
             j["layers"][9]["nodes"].push_back(j["layers"][9]["nodes"][0]);
             // The copied node still carries index 0. Corrected to 1, it leaves the number of
             // nodes as the thing that is wrong, not a node index.
             j["layers"][9]["nodes"][1]["nodeIndex"] = 1;
         },
         "layer 9 has 2 nodes, off the layer table"},
        {"the squad on layer 10", [](nlohmann::json& j) { j["currentLayerIndex"] = 10; },
         "off the map"},
        {"the squad below its layer", [](nlohmann::json& j) { j["currentNodeIndex"] = 4; },
         "off the map"},
        {"the squad nowhere", [](nlohmann::json& j) { j["currentLayerIndex"] = -1; },
         "off the map"},
    };
    RegisterGameScenes();
    OpenGameScene("Title");
    engine::Random::Seed(9);
    MapLayout layout = map_rules::GenerateMap();
    // Two nodes also keep index 1, where the squad stands in every case before the damage.
    layout.layers[1].resize(2);  // so a node index of 4 is off layer 1
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew each time, so damages do not add up.
        nlohmann::json j = MapSaveData::Of(layout, 1, 1).ToJson();
        c.damage(j);
        store().SaveJson(ConstKeys::MAP_SAVE_DATA, j);
        // A squad left on a battle node would resume its battle with this status. Finding "Map"
        // open below goes with the squad being back on the start, where the status opens nothing.
        store().Save(ConstKeys::CURRENT_BATTLE_STATUS, false);
        // The counts below are exact, so messages from earlier cases and from the title must not
        // be among them.
        log.Clear();
        LevelManager::Instance->LoadScene("Map", "CrossFade", 0);
        RunUntilScene("Map");
        RunFor(2.0f);
        EXPECT_EQ(ActiveScene(), "Map");
        EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 0);
        // The reason and the fixed text checked next may stand in the same warning; each has to
        // appear in exactly one.
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, c.reason), 1);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning,
                                      "Save key MapSaveData holds no whole map"),
                  1);
        // A new, whole map, saved with the squad on its start.
        ASSERT_NE(Generator(), nullptr);
        EXPECT_EQ(Generator()->mapLayers.size(), 10u);
        EXPECT_EQ(Squad()->currentNode.Get(), Generator()->GetStartNode());
        const MapSaveData saved = StoredRecord();
        EXPECT_EQ(saved.layers.size(), 10u);
        EXPECT_EQ(saved.currentLayerIndex, 0);
        LevelManager::Instance->LoadScene("Title", "CrossFade", 0);
        RunUntilScene("Title");
        RunFor(1.0f);
    }
}

// The way walked is only looks: one that does not fit the map is dropped and
// the map still reads.
TEST(MapSaveRecord, TheWayWalkedReadsBackOrIsDroppedWhenItDoesNotFit) {
    // No scene is needed here: the record is only turned to JSON, changed and read back.
    engine::Random::Seed(9);
    const MapLayout layout = map_rules::GenerateMap();
    struct Case {
        const char* name;
        nlohmann::json walked;  // null: the key left out
        std::vector<int> read;
    };
    // The squad stands on layer 2, so a way that fits has one node index for layer 0 and one for
    // layer 1. {0, 1} does; {0, 0, 0} has an entry too many, and 9 is past the end of layer 1. A
    // way that does not fit is dropped whole, not cut short.
    const Case cases[] = {
        {"one node a layer", nlohmann::json::array({0, 1}), {0, 1}},
        {"an older record", nullptr, {}},
        {"past the squad's layer", nlohmann::json::array({0, 0, 0}), {}},
        {"off its layer", nlohmann::json::array({0, 9}), {}},
        {"not a number", nlohmann::json::array({0, "x"}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json j = MapSaveData::Of(layout, 2, 0).ToJson();
        // Null in the table stands for an absent key, not for a stored null.
        if (c.walked.is_null())
            j.erase("walked");
        else
            j["walked"] = c.walked;
        auto read = MapSaveData::FromJson(j);
        ASSERT_TRUE(std::holds_alternative<MapSaveData>(read));
        EXPECT_EQ(std::get<MapSaveData>(read).walked, c.read);
    }
}

// A linked node of the next layer, and one there that is not linked (null if
// every node is).
std::pair<MapNode*, MapNode*> LinkedAndUnlinked(MapNode& from, int nextLayer) {
    // The first node of each sort is kept. Both pointers belong to the scene now open and must be
    // looked up again after a reload.
    MapNode* linked = nullptr;
    MapNode* unlinked = nullptr;
    for (const auto& n : Generator()->mapLayers[static_cast<size_t>(nextLayer)]) {
        if (from.IsConnectedTo(n.Get()))
            linked = linked ? linked : n.Get();
        else
            unlinked = unlinked ? unlinked : n.Get();
    }
    return {linked, unlinked};
}

// One continuous walk: refused clicks, the first battle, its rewards, the way back, refused clicks
// again and one more step. The steps depend on each other, so their order matters.
TEST_F(MapScene, ClicksWalkOnlyAlongLinksIntoTheBattleAndAVictoryReturnsToThatNode) {
    // A seed whose second layer has a node that the first battle's node does
    // not link to, so every refusal below has a real target.
    engine::Random::Seed(3);
    map_kit::SaveFreshRun(store());
    OpenMapThroughLoader();
    MapGenerator* gen = Generator();
    SquadController* squad = Squad();
    MapNode* start = gen->GetStartNode();
    ASSERT_NE(start, nullptr);

    // Checks that a click changes nothing: not the scene, the squad, the sounds or any key in the
    // store. The squad is looked up at each call, so the check still works after the battle has
    // replaced the scene.
    auto expectNothing = [&](MapNode* target, MapNode* standing, const char* what) {
        SCOPED_TRACE(what);
        // Null here means that the seed's map has no such node, and then there is nothing to
        // click.
        ASSERT_NE(target, nullptr);
        const auto before = store().Snapshot();
        const int walks = WalkSounds();
        Click(ScreenOf(*target));
        // Longer than the 0.2 s walk, so a squad that set off by mistake would have arrived and be
        // noticed.
        RunFor(0.5f);
        EXPECT_EQ(ActiveScene(), "Map");
        EXPECT_EQ(Squad()->currentNode.Get(), standing);
        EXPECT_EQ(Squad()->transform().position(), standing->transform().position());
        EXPECT_EQ(WalkSounds(), walks);
        EXPECT_EQ(store().Snapshot(), before);
    };
    expectNothing(start, start, "the node the squad stands on");
    expectNothing(Node(2, 0), start, "a node two layers ahead");
    // Lit: the nodes a click walks to, and only those.
    auto expectLit = [&](MapNode* standing) {
        // Compares every node both ways: a dark node that can be reached fails just like a lit one
        // that cannot.
        for (const auto& layer : Generator()->mapLayers)
            for (const auto& node : layer)
                EXPECT_EQ(node->reachableMark->gameObject().activeSelf(),
                          Generator()->IsValidMove(standing, node.Get()))
                    << node->gameObject().name();
    };
    expectLit(start);

    // Into the first battle.
    MapNode* first = Node(1, 0);
    ASSERT_TRUE(gen->IsValidMove(start, first));
    Click(ScreenOf(*first));
    // The sound comes with the click, before the walk has run its time. A total of one also shows
    // that the refused clicks were silent.
    EXPECT_EQ(WalkSounds(), 1);
    RunFor(0.25f);  // the walk is 0.2 s
    EXPECT_EQ(squad->currentNode.Get(), first);
    // Read after the walk but before "Main" opens: the new place is saved on arrival, so an app
    // closed from here on finds the battle to resume.
    const MapSaveData saved = StoredRecord();
    EXPECT_EQ(saved.currentLayerIndex, 1);
    EXPECT_EQ(saved.currentNodeIndex, 0);
    // The default is true, so a key that was never written fails as well.
    EXPECT_FALSE(store().LoadBool(ConstKeys::CURRENT_BATTLE_STATUS, true));
    RunUntilScene("Main");
    EXPECT_EQ(BattleData::currentBattle, BattleData::BATTLE_NORMAL);
    EXPECT_TRUE(BattleData::battleStarted);

    // Won: back on the same map, on that node.
    RunFor(1.0f);
    ASSERT_NE(GameManager::Instance, nullptr);
    GameManager::Instance->GameWon();
    RunUntilScene("Map");
    RunFor(1.0f);
    ASSERT_EQ(ActiveScene(), "Map");
    // The victory's rewards come first: skipped and closed, the map takes clicks again.
    ASSERT_NE(RewardsManager::Instance, nullptr);
    engine::GameObject* skip =
        testing_support::Child(*RewardsManager::Instance->rewardsCanvas, "SkipButton");
    ASSERT_NE(skip, nullptr);
    Click(testing_support::Centre(*skip));
    // The same button does both jobs, the first click skipping and the second closing, with time
    // between them for the screen to change.
    RunFor(1.2f);
    Click(testing_support::Centre(*skip));
    RunFrames(2);
    // Has to hold before the refusals below: an open screen could swallow the clicks, and they
    // would pass for the wrong reason.
    ASSERT_FALSE(RewardsManager::Instance->rewardsCanvas->activeSelf());
    EXPECT_EQ(Generator()->Layout().layers.size(), 10u);
    // The map scene was opened anew, so the pointer from before the battle is replaced by the node
    // now on the map.
    first = Node(1, 0);
    EXPECT_EQ(Squad()->currentNode.Get(), first);
    EXPECT_EQ(Squad()->transform().position(), first->transform().position());
    // Neither the battle nor the return changed the saved record.
    EXPECT_EQ(StoredRecord().ToJson(), saved.ToJson());
    // The way walked came back with the map: the start, then this node.
    EXPECT_EQ(saved.walked, std::vector<int>{0});
    expectLit(first);
    const auto* way = engine::World::Instance().Find("WalkedWay")->GetComponent<engine::LineRenderer>();
    // The line has one point more than the saved way: the way holds the nodes left behind, and the
    // line goes on to the node the squad stands on.
    EXPECT_EQ(way->points, (std::vector<engine::Vec3>{Generator()->GetStartNode()->transform().position(),
                                                     first->transform().position()}));

    auto [linked, unlinked] = LinkedAndUnlinked(*first, 2);
    expectNothing(first, first, "the node the squad stands on, after the battle");
    expectNothing(Node(1, 1), first, "a node of the same layer");
    expectNothing(unlinked, first, "an unlinked node of the next layer");
    expectNothing(Node(3, 0), first, "a node two layers ahead");

    // On to the next battle along a link.
    ASSERT_NE(linked, nullptr);
    // The record names a node by its index, so the pointer is turned into one. The node came from
    // this same layer, so the search always finds it.
    const int index = static_cast<int>(
        std::find_if(Generator()->mapLayers[2].begin(), Generator()->mapLayers[2].end(),
                     [&](const auto& n) { return n.Get() == linked; }) -
        Generator()->mapLayers[2].begin());
    // Read before the click, because the node goes with the map scene once a battle opens. Null
    // means no battle, and then the test ends on the map.
    const char* battle = BattleKindOf(linked->nodeType);
    Click(ScreenOf(*linked));
    RunFor(0.25f);
    EXPECT_EQ(StoredRecord().currentLayerIndex, 2);
    EXPECT_EQ(StoredRecord().currentNodeIndex, index);
    // Index 0 on layer 0, then index 0 on layer 1. The node on layer 2 is not in it yet.
    EXPECT_EQ(StoredRecord().walked, (std::vector<int>{0, 0}));
    if (battle) {
        RunUntilScene("Main");
        EXPECT_EQ(BattleData::currentBattle, battle);
    }
}

// Three things that must each stop a click on a node the squad could otherwise walk to.
TEST_F(MapScene, InterfaceOverlaysAndARequestedLoadKeepTheSquadStill) {
    map_kit::SaveFreshRun(store());
    OpenMapThroughLoader();
    MapNode* start = Generator()->GetStartNode();
    MapNode* target = Node(1, 0);
    // Without a valid move the squad would stay put anyway and the checks below would prove
    // nothing.
    ASSERT_TRUE(Generator()->IsValidMove(start, target));
    // Waits past the 0.2 s walk. No walk has started in this test, so the sound count is compared
    // with zero.
    auto expectStill = [&](const char* what) {
        SCOPED_TRACE(what);
        Click(ScreenOf(*target));
        RunFor(0.3f);
        EXPECT_EQ(Squad()->currentNode.Get(), start);
        EXPECT_EQ(Squad()->transform().position(), start->transform().position());
        EXPECT_EQ(WalkSounds(), 0);
    };

    // An interface element over the node takes the mouse click.
    auto& canvas = ui_builder::MakeCanvas("TestCanvas", 50);
    auto& cover =
        ui_builder::MakeImage(canvas.transform(), "Cover", ui_builder::Fill(), "", {0, 0, 0, 0.1f});
    RunFrames(1);
    expectStill("an image over the node");
    // The cover has to be gone before the rest panel is tried, or it would take the click in the
    // panel's place.
    engine::Destroy(&cover.gameObject());
    RunFrames(1);

    MapCanvas::Instance->ShowRest();
    RunFrames(1);
    expectStill("the rest panel open");
    MapCanvas::Instance->restCanvasObj->SetActive(false);
    RunFrames(1);

    // Comes last because the load is not taken back. The squad is read 0.3 s after the click,
    // while "Map" is still the open scene.
    LevelManager::Instance->LoadScene("Title", "CrossFade", 0);
    expectStill("a scene load requested");
}

TEST_F(MapScene, ADragPansTheMapWithinItsLimitsAndMovesNoSquad) {
    map_kit::SaveFreshRun(store());
    OpenMapThroughLoader();
    engine::Transform& cam = engine::Camera::main()->transform();
    auto* pan = engine::Camera::main()->gameObject().GetComponent<CameraPanController>();
    const float startX = cam.position().x;
    // Screen pixels to one world unit, from two points a unit apart. At 80 pixels a unit, the drag
    // below would go from x = 900 to 660.
    const float unit = engine::Camera::main()->WorldToScreenPoint({1, 0, 0}).x -
                       engine::Camera::main()->WorldToScreenPoint({0, 0, 0}).x;
    // Pointer 3 units to the left: the camera 3 units to the right.
    Drag({900, 380}, {900 - 3 * unit, 380}, 12);
    RunFrames(2);
    // Holds only while startX + 3 is inside the limits. The small tolerance allows for rounding
    // between pixels and units.
    EXPECT_NEAR(cam.position().x, startX + 3, 1e-3);
    // Far past the right limit: the camera waits there.
    for (int i = 0; i < 4; ++i) {
        // Each drag covers 1100 pixels. Together they must overshoot the limit, so a wider map may
        // need more of them.
        Drag({1200, 380}, {100, 380}, 12);
        RunFrames(2);
    }
    EXPECT_FLOAT_EQ(cam.position().x, pan->maxX);
    // More drags than before, since the way back spans the whole range from one limit to the
    // other.
    for (int i = 0; i < 6; ++i) {
        Drag({100, 380}, {1200, 380}, 12);
        RunFrames(2);
    }
    EXPECT_FLOAT_EQ(cam.position().x, pan->minX);
    // None of the drags was taken for a click on a node, wherever the pointer went down or came
    // up.
    EXPECT_EQ(Squad()->currentNode.Get(), Generator()->GetStartNode());
    EXPECT_EQ(WalkSounds(), 0);
}

}  // namespace
