// Order of lifecycle moments across scene loads and run-time creation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/world.h"
#include "support/app_fixture.h"

namespace {

using engine::GameObject;

std::vector<std::string>* g_events = nullptr;

// Records every moment as "<name>.<moment>".
class Probe : public engine::Component {
public:
    explicit Probe(std::string name, int order = 0) : name_(std::move(name)), order_(order) {}
    int ExecutionOrder() const override { return order_; }
    int updates = 0;
    // Filled in after AddComponent, like a scene's field values.
    std::string configured;

protected:
    void Awake() override { Log("Awake" + (configured.empty() ? "" : "(" + configured + ")")); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        if (updates++ == 0) Log("Update");
    }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const std::string& m) {
        if (g_events) g_events->push_back(name_ + "." + m);
    }
    std::string name_;
    int order_;
};

// Spawns a child object from its Update, once.
class Spawner : public engine::Component {
protected:
    void Update() override {
        if (done_) return;
        done_ = true;
        GameObject::Create("spawned").AddComponent<Probe>("spawned");
    }

private:
    bool done_ = false;
};

class Lifecycle : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        g_events = &events;
    }
    void TearDown() override {
        AppFixture::TearDown();
        g_events = nullptr;
    }
    int IndexOf(const std::string& e) const {
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i] == e) return static_cast<int>(i);
        return -1;
    }
    std::vector<std::string> events;
};

TEST_F(Lifecycle, SceneObjectsAreAllCreatedBeforeAnyStartAndStartFollowsExecutionOrder) {
    engine::SceneManager::Instance().Register("A", [] {
        auto& a = GameObject::Create("a");
        a.AddComponent<Probe>("a").configured = "set";  // field values land before Awake
        GameObject::Create("b").AddComponent<Probe>("b", -10);
    });
    LoadScene("A");
    std::vector<std::string> expected = {"a.Awake(set)", "a.OnEnable", "b.Awake", "b.OnEnable",
                                         "b.Start",      "a.Start",    "b.Update", "a.Update"};
    // Updates are recorded in creation order after all Starts.
    ASSERT_GE(events.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 6),
              std::vector<std::string>(expected.begin(), expected.begin() + 6));
    EXPECT_LT(IndexOf("a.Start"), IndexOf("a.Update"));
    EXPECT_LT(IndexOf("b.Start"), IndexOf("b.Update"));
}

TEST_F(Lifecycle, SceneLoadDestroysOldSceneKeepsPersistentAndStartsNewOnes) {
    auto& sm = engine::SceneManager::Instance();
    sm.Register("A", [] {
        GameObject::Create("old").AddComponent<Probe>("old");
        auto& keep = GameObject::Create("keep");
        keep.AddComponent<Probe>("keep");
        engine::DontDestroyOnLoad(keep);
    });
    sm.Register("B", [] { GameObject::Create("new").AddComponent<Probe>("new"); });
    LoadScene("A");
    events.clear();
    LoadScene("B");
    EXPECT_NE(IndexOf("old.OnDisable"), -1);
    EXPECT_LT(IndexOf("old.OnDisable"), IndexOf("old.OnDestroy"));
    // The old scene is gone before the new one is built.
    EXPECT_LT(IndexOf("old.OnDestroy"), IndexOf("new.Awake"));
    EXPECT_LT(IndexOf("new.Awake"), IndexOf("new.Start"));
    EXPECT_EQ(IndexOf("keep.OnDestroy"), -1);
    EXPECT_NE(engine::World::Instance().Find("keep"), nullptr);
    EXPECT_EQ(engine::World::Instance().Find("old"), nullptr);
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    GameObject::Create("spawner").AddComponent<Spawner>();
    RunFrames(1);  // Start of the spawner; its Update creates "spawned"
    ASSERT_NE(IndexOf("spawned.Awake"), -1);  // at once: not inside a build
    EXPECT_EQ(IndexOf("spawned.Start"), -1);
    RunFrames(1);
    EXPECT_LT(IndexOf("spawned.Start"), IndexOf("spawned.Update"));
}

TEST_F(Lifecycle, TemplateIsBuiltWholeBeforeAwake) {
    engine::Template tmpl = [](engine::Transform* parent) -> GameObject& {
        auto& root = GameObject::Create("root", parent);
        root.AddComponent<Probe>("root");
        GameObject::Create("child", &root.transform()).AddComponent<Probe>("child");
        return root;
    };
    auto& parent = GameObject::Create("parent");
    events.clear();
    GameObject& made = engine::Instantiate(tmpl, &parent.transform());
    EXPECT_EQ(&made.transform().parent()->gameObject(), &parent);
    std::vector<std::string> expected = {"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"};
    EXPECT_EQ(events, expected);
}

TEST_F(Lifecycle, DestroyIsDeferredToEndOfFrameAndTakesChildren) {
    auto& parent = GameObject::Create("p");
    parent.AddComponent<Probe>("p");
    GameObject::Create("c", &parent.transform()).AddComponent<Probe>("c");
    engine::Ref<GameObject> ref(parent);
    RunFrames(1);
    engine::Destroy(&parent);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_EQ(IndexOf("p.OnDestroy"), -1);
    RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_NE(IndexOf("c.OnDestroy"), -1);
    EXPECT_NE(IndexOf("p.OnDestroy"), -1);
    EXPECT_EQ(engine::World::Instance().Find("c"), nullptr);
}

TEST_F(Lifecycle, DeactivationDisablesDescendantsAndReactivationDoesNotRestart) {
    auto& parent = GameObject::Create("p");
    auto& probe = parent.AddComponent<Probe>("p");
    GameObject::Create("c", &parent.transform()).AddComponent<Probe>("c");
    RunFrames(1);
    events.clear();
    parent.SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    int updates = probe.updates;
    RunFrames(2);
    EXPECT_EQ(probe.updates, updates);
    events.clear();
    parent.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
    EXPECT_GT(probe.updates, updates);
}

// The active state is kept between changes: each change anywhere above an
// object, of a flag or of a parent link, must show in its answer at once.
TEST_F(Lifecycle, ActiveInHierarchyFollowsEveryChangeAbove) {
    auto& top = GameObject::Create("top");
    auto& middle = GameObject::Create("middle", &top.transform());
    auto& leaf = GameObject::Create("leaf", &middle.transform());
    auto& away = GameObject::Create("away");
    away.SetActive(false);
    EXPECT_TRUE(leaf.activeInHierarchy());
    top.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_FALSE(middle.activeInHierarchy());
    top.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    leaf.transform().SetParent(&away.transform());
    EXPECT_FALSE(leaf.activeInHierarchy());
    middle.transform().SetParent(&leaf.transform());
    EXPECT_FALSE(middle.activeInHierarchy());
    away.SetActive(true);
    EXPECT_TRUE(middle.activeInHierarchy());
    leaf.SetActive(false);
    EXPECT_FALSE(middle.activeInHierarchy());
    EXPECT_TRUE(away.activeInHierarchy());
    middle.transform().SetParent(nullptr);
    EXPECT_TRUE(middle.activeInHierarchy());
}

// Switches objects and components on and off from its Update when armed.
class Switcher : public engine::Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        if (!onUpdate) return;
        auto act = std::move(onUpdate);
        onUpdate = nullptr;
        act();
    }
};

// The running components are kept in a list between changes; what an earlier
// Update switches on further on still updates in that frame, what it switches
// off does not.
TEST_F(Lifecycle, WhatAnUpdateSwitchesOnLaterInOrderUpdatesThatFrame) {
    auto& switcher = GameObject::Create("switcher").AddComponent<Switcher>();
    auto& asleep = GameObject::Create("asleep");
    Probe& asleepProbe = asleep.AddComponent<Probe>("asleep");
    Probe& disabled = GameObject::Create("disabled").AddComponent<Probe>("disabled");
    Probe& awake = GameObject::Create("awake").AddComponent<Probe>("awake");
    RunFrames(1);
    asleep.SetActive(false);
    disabled.SetEnabled(false);
    RunFrames(2);  // the list is made again without them
    const int asleepBefore = asleepProbe.updates, disabledBefore = disabled.updates;
    const int awakeBefore = awake.updates;

    switcher.onUpdate = [&] {
        asleep.SetActive(true);
        disabled.SetEnabled(true);
        awake.SetEnabled(false);
    };
    RunFrames(1);
    EXPECT_EQ(asleepProbe.updates, asleepBefore + 1);
    EXPECT_EQ(disabled.updates, disabledBefore + 1);
    EXPECT_EQ(awake.updates, awakeBefore);
}

TEST_F(Lifecycle, InactiveObjectAwakensOnFirstActivation) {
    auto& g = GameObject::Create("g");
    g.SetActive(false);
    g.AddComponent<Probe>("g");
    RunFrames(1);
    EXPECT_TRUE(events.empty());
    g.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"g.Awake", "g.OnEnable", "g.Start", "g.Update"}));
}

TEST_F(Lifecycle, FindByTypeAndTagSkipInactiveAndDestroyed) {
    auto& a = GameObject::Create("a");
    a.SetTag("Player");
    a.AddComponent<Probe>("a");
    auto& b = GameObject::Create("b");
    b.AddComponent<Probe>("b");
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), a.GetComponent<Probe>());
    a.SetActive(false);
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), b.GetComponent<Probe>());
    EXPECT_EQ(engine::FindObjectOfType<Probe>(true), a.GetComponent<Probe>());
    EXPECT_EQ(engine::World::Instance().FindWithTag("Player"), nullptr);
    a.SetActive(true);
    EXPECT_EQ(engine::World::Instance().FindWithTag("Player"), &a);
    engine::Destroy(&a);
    EXPECT_EQ(engine::FindObjectsOfType<Probe>().size(), 1u);
}

}  // namespace
