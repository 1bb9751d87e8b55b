// The main loop at rest: a frame whose picture did not change sleeps in the
// platform's event wait unless something is due, and never past the next due
// moment.
#include <gtest/gtest.h>

#include <vector>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "support/app_fixture.h"

namespace {

using engine::Application;

// The headless backend with a picture that may rest, recording each wait.
class RestingPlatform : public engine::Platform {
public:
    explicit RestingPlatform(engine::Platform& inner) : inner_(inner) {}
    bool PollEvents() override { return inner_.PollEvents(); }
    float FrameSeconds() override { return inner_.FrameSeconds(); }
    void Present() override { inner_.Present(); }
    bool PictureAtRest() const override { return atRest; }
    void WaitForEvent(double seconds) override { waits.push_back(seconds); }

    bool atRest = true;
    std::vector<double> waits;

private:
    engine::Platform& inner_;
};

class Waiter : public engine::Component {};

class LoopRest : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        app.reset();
        app = std::make_unique<Application>(resting);
        owner = &engine::GameObject::Create("owner").AddComponent<Waiter>();
        RunFrames(1);  // its Start
        resting.waits.clear();
    }
    // The waits of the next `n` frames.
    std::vector<double> WaitsOver(int n) {
        resting.waits.clear();
        RunFrames(n);
        return resting.waits;
    }
    static engine::Routine WaitThenStop(float seconds) { co_await engine::Wait(seconds); }
    static engine::Routine Polling(bool* done) {
        auto ready = [done] { return *done; };
        co_await engine::WaitUntil(ready);
    }

    RestingPlatform resting{platform};
    Waiter* owner = nullptr;
};

TEST_F(LoopRest, AStillPictureWithNothingDueSleepsTheLongestRest) {
    EXPECT_EQ(WaitsOver(3), std::vector<double>(3, Application::kLongestRest));
    resting.atRest = false;  // a moving picture keeps the pace
    EXPECT_TRUE(WaitsOver(3).empty());
}

TEST_F(LoopRest, HeldInputKeepsTheLoopAwake) {
    platform.Queue({engine::InputEvent::Type::Button, {10, 10}, 0, true}, 0);
    EXPECT_EQ(WaitsOver(3).size(), 1u);  // before the press was read
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    EXPECT_TRUE(WaitsOver(3).empty());
    platform.Queue({engine::InputEvent::Type::Button, {10, 10}, 0, false}, 0);
    RunFrames(1);
    EXPECT_TRUE(WaitsOver(1).empty());  // the release's frame shows its effect next
    EXPECT_EQ(WaitsOver(1).size(), 1u);
}

TEST_F(LoopRest, AMovingTweenKeepsTheLoopAwakeAndADelayedOneIsWaitedFor) {
    float value = 0;
    engine::Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1, 0.5f);
    EXPECT_TRUE(WaitsOver(20).empty());
    RunFrames(20);
    ASSERT_EQ(engine::Tweens::ActiveCount(), 0);

    bool called = false;
    engine::Tweens::DelayedCall(0.1f, [&] { called = true; });
    const std::vector<double> waits = WaitsOver(1);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_NEAR(waits[0], 0.1, 0.02);
    RunFrames(7);
    EXPECT_TRUE(called);

    // Slowed game time stretches a scaled delay; an unscaled one ignores it.
    engine::Time::SetTimeScale(0.5f);
    engine::Tweens::DelayedCall(0.1f, [] {});
    EXPECT_NEAR(WaitsOver(1).at(0), 0.2, 0.02);
    engine::Tweens::KillAll();
    engine::Tweens::DelayedCall(0.1f, [] {}, /*ignoreTimeScale=*/true);
    EXPECT_NEAR(WaitsOver(1).at(0), 0.1, 0.02);
    engine::Time::SetTimeScale(1);
}

TEST_F(LoopRest, ARoutineIsWokenForItsWaitAndAPollingOneKeepsTheLoopAwake) {
    auto waiting = owner->StartRoutine(WaitThenStop(0.2f));
    RunFrames(1);  // the frame it was started in never resumes it
    const std::vector<double> waits = WaitsOver(1);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_NEAR(waits[0], 0.2, 0.03);
    RunFrames(12);
    EXPECT_FALSE(waiting.IsRunning());

    bool done = false;
    auto polling = owner->StartRoutine(Polling(&done));
    EXPECT_TRUE(WaitsOver(3).empty());
    done = true;
    RunFrames(1);
    EXPECT_FALSE(polling.IsRunning());
    EXPECT_EQ(WaitsOver(1).size(), 1u);
}

TEST_F(LoopRest, ANewObjectStartsBeforeTheLoopRests) {
    engine::GameObject::Create("late").AddComponent<Waiter>();
    EXPECT_TRUE(WaitsOver(1).empty());
    EXPECT_EQ(WaitsOver(1).size(), 1u);
}

}  // namespace
