// The scene loader on the simulated clock: fade in, progress bar, hold,
// activation, fade out; dropped and overlapping requests; bad transitions.
#include <gtest/gtest.h>

#include "core/cross_fade.h"
#include "core/level_manager.h"
#include "engine/scene_manager.h"
#include "support/app_fixture.h"

namespace {

class SceneLoader : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RegisterGameScenes();
        LoadScene("Title");
        RunFrames(2);
        ASSERT_NE(LevelManager::Instance, nullptr);
        lm = LevelManager::Instance;
        ASSERT_EQ(lm->Transitions().size(), 1u);
        fade = lm->Transitions()[0]->gameObject().GetComponent<CrossFade>();
        ASSERT_NE(fade, nullptr);
    }
    float Alpha() const { return fade->crossFade->alpha; }
    bool Covering() const { return lm->loadingScreen->activeSelf(); }
    std::string Scene() const { return engine::SceneManager::Instance().ActiveSceneName(); }

    LevelManager* lm = nullptr;
    CrossFade* fade = nullptr;
};

TEST_F(SceneLoader, TitleToMapFadesInShowsProgressHoldsActivatesAndFadesOut) {
    engine::SceneManager::Instance().SetLoadFrames(90);  // a slow load, so the bar moves
    EXPECT_FLOAT_EQ(Alpha(), 0);
    lm->LoadScene("Map", "CrossFade", 0);
    lm->LoadScene("Selection", "CrossFade", 0);  // dropped: a load runs
    EXPECT_TRUE(lm->isLoading);

    // Fade in first: the loading screen waits until the screen is covered.
    int frames = 0;
    while (Alpha() < 1 && frames < 100) {
        EXPECT_FALSE(Covering());
        RunFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, CrossFade::kDuration, 2.5f / 60);
    RunFrames(1);
    EXPECT_TRUE(Covering());

    // The bar follows the load's progress divided by 0.9.
    const engine::AsyncOperation* op = lm->CurrentOperation();
    ASSERT_NE(op, nullptr);
    while (op->progress < 0.9f && frames < 400) {
        EXPECT_NEAR(lm->progressBar->value(), std::min(1.0f, op->progress / 0.9f), 0.02f);
        EXPECT_EQ(Scene(), "Title");
        RunFrames(1);
        ++frames;
    }
    // At 0.9 the bar is full, and the switch comes 0.2 s later.
    RunFrames(1);
    EXPECT_FLOAT_EQ(lm->progressBar->value(), 1);
    int held = 0;
    while (Scene() == "Title" && held < 60) {
        RunFrames(1);
        ++held;
    }
    EXPECT_NEAR(held / 60.0f, LevelManager::kActivationHold, 2.5f / 60);
    EXPECT_EQ(Scene(), "Map");
    RunFrames(2);
    EXPECT_FALSE(Covering());

    // Uncovered only after the new scene is active and the loading screen is gone.
    int fadeOut = 0;
    while (Alpha() > 0 && fadeOut < 100) {
        EXPECT_TRUE(lm->isLoading);
        RunFrames(1);
        ++fadeOut;
    }
    EXPECT_NEAR(fadeOut / 60.0f, CrossFade::kDuration, 3.5f / 60);
    RunFrames(1);
    EXPECT_FALSE(lm->isLoading);
    EXPECT_EQ(Scene(), "Map");  // the second request never ran
}

TEST_F(SceneLoader, ANewerLoadDuringTheFadeOutOwnsTheFlagAndTheFade) {
    lm->LoadScene("Map", "CrossFade", 0);
    while (Scene() != "Map") RunFrames(1);
    RunFrames(10);  // well into the fade-out
    ASSERT_GT(Alpha(), 0);
    ASSERT_LT(Alpha(), 1);
    // The map's start-up clears the flag and asks for the battle.
    lm->isLoading = false;
    lm->LoadScene("Main", "CrossFade", 0);
    float last = Alpha();
    bool rising = true;
    for (int i = 0; i < 40 && Alpha() < 1; ++i) {
        RunFrames(1);
        rising = rising && Alpha() >= last;  // one tween, never two fighting
        last = Alpha();
        EXPECT_TRUE(lm->isLoading);  // the older sequence never clears it
    }
    EXPECT_TRUE(rising);
    for (int i = 0; i < 200 && lm->isLoading; ++i) RunFrames(1);
    EXPECT_FALSE(lm->isLoading);
    EXPECT_EQ(Scene(), "Main");
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(SceneLoader, UnknownTransitionOrSceneLogsAnErrorAndReturnsToIdle) {
    lm->LoadScene("Map", "Wipe", 0);
    RunFrames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Scene transition not found: Wipe"), 1);
    EXPECT_FALSE(lm->isLoading);
    lm->LoadScene("Nowhere", "CrossFade", 0);
    RunFrames(2);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Nowhere"), 1);
    EXPECT_FALSE(lm->isLoading);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_EQ(Scene(), "Title");
    // The loader still works afterwards.
    lm->LoadScene("Selection", "CrossFade", 0);
    for (int i = 0; i < 200 && lm->isLoading; ++i) RunFrames(1);
    EXPECT_EQ(Scene(), "Selection");
}

TEST_F(SceneLoader, DelayPostponesTheStart) {
    lm->LoadScene("Map", "CrossFade", 1.0f);
    RunFor(0.9f);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_TRUE(lm->isLoading);
    RunFor(0.2f);
    EXPECT_GT(Alpha(), 0);
}

}  // namespace

namespace {

class SceneLoaderStart : public testing_support::AppFixture {};

TEST_F(SceneLoaderStart, ACallBeforeTheTransitionsAreCollectedIsRefusedWithAnError) {
    RegisterGameScenes();
    engine::SceneManager::Instance().LoadScene("Title");
    RunFrames(1);  // built and awake; first-frame steps run in this frame too
    // Build a second loader by hand and ask it before its first frame.
    auto& g = engine::GameObject::Create("LateLoader");
    LevelManager::Instance = nullptr;  // pretend it is the first one
    auto& lm = g.AddComponent<LevelManager>();
    lm.LoadScene("Map", "CrossFade", 0);
    EXPECT_FALSE(lm.isLoading);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Scene transitions are not ready yet; cannot load Map"), 1);
}

}  // namespace
