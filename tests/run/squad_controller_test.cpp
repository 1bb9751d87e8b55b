// The squad marker: what counts as a click, the walk's length, the save
// before a node opens, and a new target in the middle of a walk.
#include <gtest/gtest.h>

#include "core/const_keys.h"
#include "core/game_instance.h"
#include "engine/camera.h"
#include "engine/headless/headless_platform.h"
#include "run/map_save_data.h"
#include "run/shop_manager.h"
#include "scenes/map_kit.h"
#include "support/app_fixture.h"

namespace {

using engine::InputEvent;
using map_kit::Node;
using map_kit::ScreenOf;
using map_kit::Squad;

// Each test drives the marker with raw pointer events at a node's screen position, then reads the
// result from the squad itself or from the saved map record. Open must come first: the helpers
// need the camera and the map that it sets up.
class SquadMarker : public testing_support::AppFixture {
protected:
    void Open() {
        map_kit::SaveFreshRun(store());
        OpenGameScene("Map");
        RunFor(0.6f);
    }
    // Projects two world points one unit apart and takes the difference in screen height, so a
    // limit in world units can be tested in pixels at whatever zoom the camera has.
    float PixelsPerUnit() const {
        auto* cam = engine::Camera::main();
        return cam->WorldToScreenPoint({0, 1, 0}).y - cam->WorldToScreenPoint({0, 0, 0}).y;
    }
    // A press at `p` and a release `dy` pixels above it, one frame apart.
    void PressRelease(engine::Vec2 p, float dy) {
        // The second argument spreads the events over four frames, which RunFrames(4) then plays
        // out, so press, movement and release are each seen in a frame of their own.
        platform.Queue({InputEvent::Type::Move, p}, 0);
        platform.Queue({InputEvent::Type::Button, p, 0, true}, 1);
        platform.Queue({InputEvent::Type::Move, {p.x, p.y + dy}}, 2);
        platform.Queue({InputEvent::Type::Button, {p.x, p.y + dy}, 0, false}, 3);
        RunFrames(4);
    }
    int SavedLayer() {
        // Needs a map record already in the store. std::get also throws if FromJson gave back
        // anything but a MapSaveData.
        auto read = MapSaveData::FromJson(*store().LoadJson(ConstKeys::MAP_SAVE_DATA));
        return std::get<MapSaveData>(read).currentLayerIndex;
    }
};

TEST_F(SquadMarker, PressAndReleaseUnderTwoTenthsApartIsAClick) {
    Open();
    MapNode* target = Node(1, 0);
    const float px = PixelsPerUnit();
    // The limit is exclusive: a release exactly 0.2 units away is no click, while 0.19 below is
    // one.
    PressRelease(ScreenOf(*target), 0.2f * px);
    // Longer than a whole walk, so a walk started by mistake would have changed currentNode by
    // now.
    RunFor(0.3f);
    EXPECT_FALSE(Squad()->IsWalking());
    EXPECT_EQ(Squad()->currentNode.Get(), map_kit::Generator()->GetStartNode());

    PressRelease(ScreenOf(*target), 0.19f * px);
    EXPECT_TRUE(Squad()->IsWalking());
}

TEST_F(SquadMarker, TheWalkTakesAFifthOfASecondAndSavesBeforeTheShopOpens) {
    Open();
    // Stand on a node of layer 2 that links to the Shop of layer 3.
    MapNode* shop = Node(3, 1);
    ASSERT_EQ(shop->nodeType, NodeType::Shop);
    MapNode* from = nullptr;
    // Whichever linked node is found last will do; the test only needs a legal step into the shop.
    for (const auto& n : map_kit::Generator()->mapLayers[2])
        if (n->IsConnectedTo(shop)) from = n.Get();
    ASSERT_NE(from, nullptr);
    Squad()->PlaceOn(from);
    auto* shopManager = engine::FindObjectOfType<ShopManager>(true);
    ASSERT_NE(shopManager, nullptr);

    Click(ScreenOf(*shop));  // the press and release take 3 frames; the walk begins in the last
    // Starts at 1 because the click's last frame is already the walk's first. At 60 frames per
    // second 0.2 s is 12 frames; the cap of 30 ends the loop if the squad never arrives, and the
    // upper bound below then fails.
    int frames = 1;
    for (; frames < 30 && Squad()->IsWalking(); ++frames) {
        EXPECT_EQ(Squad()->currentNode.Get(), from) << "changed during the walk";
        EXPECT_FALSE(shopManager->IsOpen());
        RunFrames(1);
    }
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 14);  // about 12 frames at 60 per second
    EXPECT_EQ(Squad()->currentNode.Get(), shop);
    EXPECT_EQ(Squad()->transform().position(), shop->transform().position());
    EXPECT_TRUE(shopManager->IsOpen());
    EXPECT_EQ(SavedLayer(), 3);
    // The shop is open: the map takes no click.
    Click(ScreenOf(*Node(4, 0)));
    RunFor(0.3f);
    EXPECT_EQ(Squad()->currentNode.Get(), shop);
}

TEST_F(SquadMarker, ANewClickDuringAWalkTurnsItTowardAnotherLinkedNode) {
    Open();
    MapNode* start = map_kit::Generator()->GetStartNode();
    MapNode* a = Node(1, 0);
    MapNode* b = Node(1, 1);
    ASSERT_TRUE(start->IsConnectedTo(a) && start->IsConnectedTo(b));
    Click(ScreenOf(*a));
    // Three frames of about twelve leave the figure strictly between the two nodes.
    RunFrames(3);
    ASSERT_TRUE(Squad()->IsWalking());
    const engine::Vec3 midway = Squad()->transform().position();
    EXPECT_NE(midway, start->transform().position());
    EXPECT_NE(midway, a->transform().position());
    // This click takes three frames more, so it lands while the first walk is still under way.
    Click(ScreenOf(*b));
    RunFor(0.25f);
    EXPECT_EQ(Squad()->currentNode.Get(), b);
    // Both targets lie on layer 1, so only the currentNode check above tells them apart.
    EXPECT_EQ(SavedLayer(), 1);
}

TEST_F(SquadMarker, TheFigureIsTheChosenGroupsLeaderAndWalksWhileItMoves) {
    for (int group : {0, 1, 2}) {
        SCOPED_TRACE("group " + std::to_string(group));
        map_kit::SaveFreshRun(store());
        // Saved before the scene opens, so the controller finds the group when it sets up its
        // figure.
        store().Save(ConstKeys::CURRENT_SQUAD, group);
        if (group == 0)
            OpenGameScene("Map");
        else
            LoadScene("Map");
        RunFor(0.6f);
        SquadController& squad = *Squad();
        const auto& members = GameInstance::Instance->SquadDataList;
        // The members are listed three to a group with the leader first: group 2 has its leader at
        // index 6.
        EXPECT_EQ(squad.figure->spriteName, members[static_cast<size_t>(3 * group)]->squadSprite);
        EXPECT_EQ(squad.animator->controller,
                  squad.animatorControllers[static_cast<size_t>(group)]);
        EXPECT_FALSE(squad.animator->GetBool("Walk"));
        Click(ScreenOf(*Node(1, 0)));
        EXPECT_TRUE(squad.animator->GetBool("Walk"));
        RunFor(0.25f);
        EXPECT_FALSE(squad.animator->GetBool("Walk"));
        RunFor(2.0f);  // into the battle
    }
}

}  // namespace
