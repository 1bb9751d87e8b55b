// Asynchronous scene loads: progress, held activation, unknown scenes.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/world.h"
#include "support/app_fixture.h"

namespace {

// Registers two scenes that each create one named object, starts every test in "First", and then
// drives asynchronous loads by running frames by hand. The operation returned by a load is polled
// between frames, while the world's objects and the active scene name show which scene is really
// live.
class SceneLoading : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        auto& sm = engine::SceneManager::Instance();
        sm.Register("First", [] { engine::GameObject::Create("first-object"); });
        sm.Register("Second", [] { engine::GameObject::Create("second-object"); });
        LoadScene("First");
    }
};

TEST_F(SceneLoading, ProgressRisesToNinetyTenthsAndHoldsUntilActivationIsAllowed) {
    auto op = engine::SceneManager::Instance().LoadSceneAsync("Second");
    // Cleared before any frame runs, so the load cannot activate during the loop.
    op->allowSceneActivation = false;
    // Starts below zero so that a first reading of 0 passes the comparison.
    float last = -1;
    for (int i = 0; i < 10; ++i) {
        RunFrames(1);
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(engine::World::Instance().Find("first-object"), nullptr);
    op->allowSceneActivation = true;
    RunFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(engine::World::Instance().Find("first-object"), nullptr);
    EXPECT_NE(engine::World::Instance().Find("second-object"), nullptr);
    EXPECT_EQ(engine::SceneManager::Instance().ActiveSceneName(), "Second");
}

TEST_F(SceneLoading, TwoLoadsActivateInRequestOrder) {
    auto& sm = engine::SceneManager::Instance();
    auto a = sm.LoadSceneAsync("Second");
    auto b = sm.LoadSceneAsync("First");
    // Stops once the second load is done; the cap of 20 frames makes a stuck load fail instead of
    // hanging.
    for (int i = 0; i < 20 && !b->isDone; ++i) RunFrames(1);
    EXPECT_TRUE(a->isDone);
    EXPECT_TRUE(b->isDone);
    // "First" was also the starting scene, so the name proves the order only together with both
    // isDone checks.
    EXPECT_EQ(sm.ActiveSceneName(), "First");
}

TEST_F(SceneLoading, UnknownSceneFailsWithAnErrorAndKeepsTheCurrentScene) {
    auto op = engine::SceneManager::Instance().LoadSceneAsync("Nowhere");
    // Checked before any frame runs: the failure is reported by the call itself.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Nowhere"), 1);
    RunFrames(5);
    EXPECT_EQ(engine::SceneManager::Instance().ActiveSceneName(), "First");
}

}  // namespace
