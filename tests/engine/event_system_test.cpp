// Pointer routing: UI first, then world colliders; the event sequence of a
// click and of a drag and drop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/collider2d.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "support/app_fixture.h"
#include "support/main_camera.h"

namespace {

using engine::GameObject;
using engine::PointerEventData;
using engine::Vec2;

std::vector<std::string>* g_log = nullptr;

class Recorder : public engine::Component,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IDropHandler {
public:
    explicit Recorder(std::string n) : name(std::move(n)) {}
    std::string name;
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin-drag"); }
    void OnDrag(PointerEventData&) override {
        if (g_log->empty() || g_log->back() != name + ".drag") Add("drag");
    }
    void OnEndDrag(PointerEventData&) override { Add("end-drag"); }
    void OnDrop(PointerEventData&) override { Add("drop"); }

private:
    void Add(const std::string& e) { g_log->push_back(name + "." + e); }
};

// A screen rectangle that takes raycasts, as a UI element would.
class ScreenPanel : public engine::Component, public engine::UiRaycaster {
public:
    engine::Rect rect;
    void OnEnable() override { engine::EventSystem::Instance().AddRaycaster(this); }
    void OnDisable() override { engine::EventSystem::Instance().RemoveRaycaster(this); }
    void Raycast(Vec2 p, std::vector<GameObject*>& hits) override {
        if (rect.Contains(p)) hits.push_back(&gameObject());
    }
};

class EventRouting : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        g_log = &events;
        engine::Screen::SetSize(1280, 720);
        testing_support::AddMainCamera(5);  // 72 px per unit
    }
    void TearDown() override {
        AppFixture::TearDown();
        g_log = nullptr;
    }
    // A 1x1 world box centred at (x, y) in world units.
    GameObject& Box(const std::string& name, float x, float y) {
        auto& g = GameObject::Create(name);
        g.transform().SetPosition({x, y, 0});
        g.AddComponent<engine::Collider2D>();
        g.AddComponent<Recorder>(name);
        return g;
    }
    static Vec2 ScreenOf(float x, float y) { return {640 + x * 72, 360 + y * 72}; }
    std::vector<std::string> events;
};

TEST_F(EventRouting, ClickOnWorldColliderSendsEnterDownUpClick) {
    Box("box", 0, 0);
    RunFrames(1);
    Click(ScreenOf(0.2f, 0.1f));
    EXPECT_EQ(events, (std::vector<std::string>{"box.enter", "box.down", "box.up", "box.click"}));
    events.clear();
    MoveTo(ScreenOf(3, 3));
    EXPECT_EQ(events, (std::vector<std::string>{"box.exit"}));
}

TEST_F(EventRouting, UiElementAboveTheWorldTakesThePointer) {
    Box("box", 0, 0);
    auto& panel = GameObject::Create("panel");
    panel.AddComponent<ScreenPanel>().rect = {600, 320, 80, 80};
    panel.AddComponent<Recorder>("panel");
    RunFrames(1);
    Click(ScreenOf(0, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"panel.enter", "panel.down", "panel.up", "panel.click"}));
    EXPECT_TRUE(engine::EventSystem::Instance().IsPointerOverUI());
    panel.SetActive(false);  // no longer takes raycasts
    events.clear();
    Click(ScreenOf(0, 0));
    EXPECT_EQ(events.front(), "box.enter");
    EXPECT_FALSE(engine::EventSystem::Instance().IsPointerOverUI());
}

TEST_F(EventRouting, DragFromOneObjectDropsOnAnother) {
    Box("die", -2, 0);
    Box("slot", 2, 0);
    RunFrames(1);
    Drag(ScreenOf(-2, 0), ScreenOf(2, 0), 8);
    std::vector<std::string> withoutDrag;
    for (auto& e : events)
        if (e != "die.drag") withoutDrag.push_back(e);
    std::vector<std::string> expected = {"die.enter", "die.down", "die.begin-drag", "die.exit",
                                         "slot.enter", "die.up",   "slot.drop",      "die.end-drag"};
    EXPECT_EQ(withoutDrag, expected);
    EXPECT_GE(std::count(events.begin(), events.end(), "die.drag"), 2);
    // Released away from where it was pressed: no click.
    EXPECT_EQ(std::count(events.begin(), events.end(), "die.click"), 0);
}

TEST_F(EventRouting, EventsBubbleToTheFirstHandlerUpTheParentChain) {
    auto& parent = GameObject::Create("parent");
    parent.AddComponent<Recorder>("parent");
    auto& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<engine::Collider2D>();  // the hit object has no handler
    RunFrames(1);
    Click(ScreenOf(0, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"parent.enter", "parent.down", "parent.up", "parent.click"}));
}

TEST_F(EventRouting, OverlappingCollidersPickHigherPriorityThenLaterCreated) {
    auto& a = Box("a", 0, 0);
    Box("b", 0, 0);
    RunFrames(1);
    Click(ScreenOf(0, 0));
    EXPECT_EQ(events.front(), "b.enter");
    events.clear();
    MoveTo(ScreenOf(4, 4));
    a.GetComponent<engine::Collider2D>()->priority = 5;
    events.clear();
    Click(ScreenOf(0, 0));
    EXPECT_EQ(events.front(), "a.enter");
}

// The colliders are kept between searches: a collider that comes, goes, is
// switched off or moves under an inactive parent must show in the next query.
TEST_F(EventRouting, PointQueriesFollowCollidersThatComeAndGo) {
    using engine::Physics2D::OverlapPoint;
    using engine::Physics2D::OverlapPointAll;
    auto& a = Box("a", 0, 0);
    EXPECT_EQ(OverlapPoint({0, 0}), a.GetComponent<engine::Collider2D>());
    auto& b = Box("b", 0, 0);
    auto* bc = b.GetComponent<engine::Collider2D>();
    EXPECT_EQ(OverlapPoint({0, 0}), bc);
    EXPECT_EQ(OverlapPointAll({0, 0}).size(), 2u);
    EXPECT_EQ(OverlapPoint({0, 0}, 1 << 3), nullptr);  // no collider on that layer
    bc->SetEnabled(false);
    EXPECT_EQ(OverlapPoint({0, 0}), a.GetComponent<engine::Collider2D>());
    bc->SetEnabled(true);
    auto& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    b.transform().SetParent(&hidden.transform());
    EXPECT_EQ(OverlapPoint({0, 0}), a.GetComponent<engine::Collider2D>());
    b.transform().SetParent(nullptr);
    EXPECT_EQ(OverlapPoint({0, 0}), bc);
    engine::Destroy(bc);
    EXPECT_EQ(OverlapPoint({0, 0}), a.GetComponent<engine::Collider2D>());
    engine::Destroy(&a);
    EXPECT_EQ(OverlapPoint({0, 0}), nullptr);
    RunFrames(1);
    EXPECT_TRUE(OverlapPointAll({0, 0}).empty());

    // A collider given later to an older object still ranks by the object:
    // on a tie the later-created object is on top.
    auto& older = GameObject::Create("older");
    auto& newer = Box("newer", 0, 0);
    auto& late = older.AddComponent<engine::Collider2D>();
    EXPECT_EQ(OverlapPoint({0, 0}), newer.GetComponent<engine::Collider2D>());
    EXPECT_EQ(OverlapPointAll({0, 0}).back(), &late);
}

}  // namespace
