// Routines: waits on the simulated clock, nesting, and stopping with the owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "engine/world.h"
#include "support/app_fixture.h"

namespace {

using engine::GameObject;
using engine::Routine;

// Records named steps together with the frame each happened in. log and frames run in parallel, so
// entries must be added through Mark to keep the indices matched.
class Host : public engine::Component {
public:
    std::vector<std::string> log;
    // Gives the frame of the first entry with that name, or -1 when the step was not reached,
    // which the tests use to check that something has not happened.
    long FrameOf(const std::string& step) const {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i] == step) return frames[i];
        return -1;
    }
    void Mark(const std::string& step) {
        log.push_back(step);
        frames.push_back(engine::Time::frameCount());
    }
    std::vector<long> frames;
};

// Lives as a local inside a routine, so its destructor shows when the coroutine frame is
// destroyed, whether the routine ended or was stopped. The flag must outlive the routine.
struct Guard {
    bool* flag;
    ~Guard() { *flag = true; }
};

Routine Child(Host& h) {
    h.Mark("child-start");
    co_await engine::Wait(0.5f);
    h.Mark("child-end");
}

Routine Parent(Host& h) {
    h.Mark("parent-start");
    co_await Child(h);
    h.Mark("parent-after-child");
    co_await engine::NextFrame();
    h.Mark("parent-next-frame");
}

// Needs 1 second of scaled time and then 1 of unscaled time, so 2 seconds at scale 1 would finish
// it.
Routine Timed(Host& h, bool* destroyed) {
    Guard g{destroyed};
    h.Mark("start");
    co_await engine::Wait(1.0f);
    h.Mark("after-1s");
    co_await engine::WaitUnscaled(1.0f);
    h.Mark("after-unscaled");
}

class Routines : public testing_support::AppFixture {
protected:
    Host& MakeHost() {
        auto& g = GameObject::Create("host");
        return g.AddComponent<Host>();
    }
};

TEST_F(Routines, RunAtOnceUntilFirstWaitAndNestedRoutineContinuesParentInSameFrame) {
    Host& h = MakeHost();
    h.StartRoutine(Parent(h));
    // Synchronous up to the child's first wait.
    EXPECT_EQ(h.log, (std::vector<std::string>{"parent-start", "child-start"}));
    RunFor(0.5f);
    ASSERT_NE(h.FrameOf("child-end"), -1);
    // The parent goes on in the frame its child ends, without losing one to the nested await.
    EXPECT_EQ(h.FrameOf("child-end"), h.FrameOf("parent-after-child"));
    RunFrames(1);
    EXPECT_EQ(h.FrameOf("parent-next-frame"), h.FrameOf("parent-after-child") + 1);
}

TEST_F(Routines, ScaledWaitFollowsTimeScaleAndUnscaledIgnoresIt) {
    Host& h = MakeHost();
    bool destroyed = false;
    auto handle = h.StartRoutine(Timed(h, &destroyed));
    RunFor(0.9f);
    EXPECT_EQ(h.FrameOf("after-1s"), -1);
    // 0.9 + 0.1 reaches the full second, so only the scaled wait is over here.
    RunFor(0.1f);
    EXPECT_NE(h.FrameOf("after-1s"), -1);
    engine::Time::SetTimeScale(0);  // pause: unscaled waits go on
    RunFor(1.0f);
    EXPECT_NE(h.FrameOf("after-unscaled"), -1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(destroyed);
    // The scale is set through a static call rather than on an object of this test, so it is put
    // back.
    engine::Time::SetTimeScale(1);
}

TEST_F(Routines, WaitZeroStillDefersToALaterFrame) {
    Host& h = MakeHost();
    // The host is a parameter and not a capture: parameters are kept in the coroutine frame, while
    // this temporary closure is gone before the routine resumes.
    h.StartRoutine([](Host& host) -> Routine {
        host.Mark("a");
        co_await engine::Wait(0);
        host.Mark("b");
    }(h));
    long startFrame = h.FrameOf("a");
    RunFrames(1);
    EXPECT_EQ(h.FrameOf("b"), startFrame + 1);
}

TEST_F(Routines, WaitUntilAndAwaitingAnotherStartedRoutine) {
    Host& h = MakeHost();
    bool go = false;
    auto first = h.StartRoutine([](Host& host, bool& flag) -> Routine {
        co_await engine::WaitUntil([&flag] { return flag; });
        host.Mark("released");
    }(h, go));
    h.StartRoutine([](Host& host, engine::RoutineHandle other) -> Routine {
        co_await engine::WaitFor(other);
        host.Mark("after-other");
    }(h, first));
    RunFrames(5);
    EXPECT_TRUE(h.log.empty());
    go = true;
    RunFrames(2);
    ASSERT_NE(h.FrameOf("released"), -1);
    // Both may happen in one frame or in successive ones. Had the second routine not resumed, its
    // -1 would fail here.
    EXPECT_GE(h.FrameOf("after-other"), h.FrameOf("released"));
}

TEST_F(Routines, StopWhenOwnerIsDestroyedOrDisabledAndFramesAreFreed) {
    for (bool destroyOwner : {true, false}) {
        Host& h = MakeHost();
        bool destroyed = false;
        auto handle = h.StartRoutine(Timed(h, &destroyed));
        RunFor(0.5f);
        if (destroyOwner)
            engine::Destroy(&h.gameObject());
        else
            h.SetEnabled(false);
        // 0.5 + 2 seconds would be enough for both waits of Timed, so a routine that had gone on
        // would show.
        RunFor(2.0f);
        EXPECT_FALSE(handle.IsRunning()) << destroyOwner;
        EXPECT_TRUE(destroyed) << "locals of the stopped routine are destroyed";
        // After destruction h may no longer be used, so only the disabled owner is looked at
        // again.
        if (!destroyOwner) {
            EXPECT_EQ(h.FrameOf("after-1s"), -1);
            h.SetEnabled(true);  // re-enabling does not resume it
            RunFor(2.0f);
            EXPECT_EQ(h.FrameOf("after-1s"), -1);
        }
    }
}

TEST_F(Routines, StoppingANestedRoutineDestroysEveryFrame) {
    Host& h = MakeHost();
    bool innerGone = false, outerGone = false;
    auto inner = [](bool* gone) -> Routine {
        Guard g{gone};
        co_await engine::Wait(10);
    };
    // Captures inner, which is sound only because this closure is a named local that outlives the
    // routine.
    auto outer = [inner](bool* gone, bool* innerFlag) -> Routine {
        Guard g{gone};
        co_await inner(innerFlag);
    };
    auto handle = h.StartRoutine(outer(&outerGone, &innerGone));
    RunFrames(3);
    h.StopRoutine(handle);
    // Checked with no frame run in between: stopping destroys both coroutine frames at once.
    EXPECT_TRUE(innerGone);
    EXPECT_TRUE(outerGone);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, RoutineThatDeactivatesItsOwnerStopsAtItsNextWait) {
    Host& h = MakeHost();
    h.StartRoutine([](Host& host) -> Routine {
        co_await engine::NextFrame();
        host.gameObject().SetActive(false);
        // Deactivating the owner does not cut off the step in progress, so this line still runs.
        host.Mark("still-running-this-step");
        co_await engine::NextFrame();
        host.Mark("never");
    }(h));
    RunFrames(3);
    EXPECT_EQ(h.log, (std::vector<std::string>{"still-running-this-step"}));
}

TEST_F(Routines, InactiveOwnerCannotStartRoutines) {
    Host& h = MakeHost();
    h.gameObject().SetActive(false);
    bool gone = false;
    auto handle = h.StartRoutine(Timed(h, &gone));
    EXPECT_FALSE(handle.IsRunning());
    // Not even the "start" mark is there, so no part of the body ran.
    EXPECT_TRUE(h.log.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Routine couldn't be started because the game object 'host' is inactive"),
              1);
}

}  // namespace
