// The managers' shared guard: who registers, who gives way, who clears Instance.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "support/app_fixture.h"

namespace {

using engine::GameObject;

int g_nextId = 0;

// Counts its hooks so a test can tell which copy did its set-up; the id tells
// copies apart where a new one may reuse a freed one's address.
template <class Base>
class Counting : public Base {
public:
    const int id = ++g_nextId;
    int registered = 0;
    int duplicates = 0;

protected:
    void OnRegistered() override { ++registered; }
    void OnDuplicate() override { ++duplicates; }
};

class SceneBoundProbe : public Counting<engine::SceneSingleton<SceneBoundProbe>> {};
class PersistentProbe : public Counting<engine::PersistentSingleton<PersistentProbe>> {};

// A manager that is some other component too (as the map's overlays are).
class Screen : public engine::Component {
public:
    int started = 0;

protected:
    void Start() override { ++started; }
};
class ScreenManager : public engine::SceneSingleton<ScreenManager, Screen> {};

class SingletonBase : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        auto& sm = engine::SceneManager::Instance();
        // Each scene holds one of each, as the game's scenes hold their managers.
        auto build = [] {
            GameObject::Create("scene-bound-manager").AddComponent<SceneBoundProbe>();
            GameObject::Create("persistent-manager").AddComponent<PersistentProbe>();
        };
        sm.Register("First", build);
        sm.Register("Second", build);
    }
    static bool Alive(const char* name) { return engine::World::Instance().Find(name) != nullptr; }
};

TEST_F(SingletonBase, ASecondCopyDestroysItsOwnObjectAndLeavesTheFirstRegistered) {
    auto& firstObject = GameObject::Create("first");
    auto& first = firstObject.AddComponent<SceneBoundProbe>();
    ASSERT_EQ(SceneBoundProbe::Instance, &first);
    EXPECT_EQ(first.registered, 1);

    auto& second = GameObject::Create("second").AddComponent<SceneBoundProbe>();
    EXPECT_EQ(second.registered, 0);
    EXPECT_EQ(second.duplicates, 1);
    RunFrames(1);  // destruction takes effect at the end of the frame
    EXPECT_FALSE(Alive("second"));
    EXPECT_TRUE(Alive("first"));
    // The copy's own destruction did not clear the registered one.
    EXPECT_EQ(SceneBoundProbe::Instance, &first);

    engine::Destroy(&firstObject);
    RunFrames(1);
    EXPECT_EQ(SceneBoundProbe::Instance, nullptr);

    // With none registered, the next copy takes the place.
    auto& next = GameObject::Create("next").AddComponent<SceneBoundProbe>();
    EXPECT_EQ(SceneBoundProbe::Instance, &next);
}

TEST_F(SingletonBase, DestroyingTheComponentAloneClearsInstanceToo) {
    auto& object = GameObject::Create("holder");
    auto& probe = object.AddComponent<SceneBoundProbe>();
    engine::Destroy(&probe);
    RunFrames(1);
    EXPECT_EQ(SceneBoundProbe::Instance, nullptr);
    EXPECT_TRUE(Alive("holder"));
}

TEST_F(SingletonBase, APersistentOneSurvivesSceneLoadsAndTheNextScenesCopyGivesWay) {
    LoadScene("First");
    PersistentProbe* persistent = PersistentProbe::Instance;
    ASSERT_NE(persistent, nullptr);
    ASSERT_NE(SceneBoundProbe::Instance, nullptr);
    const int firstSceneBound = SceneBoundProbe::Instance->id;

    LoadScene("Second");
    // The first scene's persistent manager is still the one, and it is the only one left.
    EXPECT_EQ(PersistentProbe::Instance, persistent);
    EXPECT_EQ(persistent->registered, 1);
    EXPECT_EQ(engine::World::Instance().FindObjectsOfType<PersistentProbe>().size(), 1u);
    // The scene-bound one went with its scene; the new scene's copy registered.
    ASSERT_NE(SceneBoundProbe::Instance, nullptr);
    EXPECT_NE(SceneBoundProbe::Instance->id, firstSceneBound);
    EXPECT_EQ(engine::World::Instance().FindObjectsOfType<SceneBoundProbe>().size(), 1u);
}

TEST_F(SingletonBase, OnAnotherComponentBaseTheGuardHoldsAndTheBaseKeepsItsSteps) {
    auto& first = GameObject::Create("first").AddComponent<ScreenManager>();
    GameObject::Create("second").AddComponent<ScreenManager>();
    RunFrames(1);
    EXPECT_EQ(ScreenManager::Instance, &first);
    EXPECT_FALSE(Alive("second"));
    EXPECT_EQ(first.started, 1);
    engine::Destroy(&first.gameObject());
    RunFrames(1);
    EXPECT_EQ(ScreenManager::Instance, nullptr);
}

}  // namespace
