/*
 * Plays tweens and sequences on a clock that the tests step by hand, and checks the values
 * written, the handles' states and the callbacks fired. Step sets the frame's time and then
 * updates the tweens, so a test decides how many seconds pass and in how many frames. The values
 * live in local variables that the tweens reach by reference. The clock and the list of running
 * tweens are global, so the fixture clears both before and after each of its tests. Eases come
 * first, then single tweens, sequences that drive their children, and last punch and shake.
 */
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/ease.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween_sequence.h"

namespace engine {
namespace {

// Sixty of these make a second, so Step(15) is 0.25 s. The float is not exactly 1/60, which is why
// values in mid-flight are compared with a tolerance and only end values exactly.
constexpr float kFrame = 1.0f / 60;

// Advances the clock and the tweens like the main loop does.
void Step(int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) {
        // The clock goes first, so that the tweens advance by this frame's time and not by that of
        // the frame before.
        Time::BeginFrame(dt);
        Tweens::UpdateAll();
    }
}

// The tween keeps a reference to v, so v must live as long as the tween can still write.
// TearDown's KillAll runs when a test's locals are already gone; that works because a plain kill
// writes no value and calls no OnComplete.
Tween FloatTo(float& v, float end, float seconds) {
    return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, seconds);
}

// With a linear ease the expected value is start + (end - start) * time / duration, which keeps
// the numbers in the tests easy to work out.
Tween LinearTo(float& v, float end, float seconds) {
    return FloatTo(v, end, seconds).SetEase(Ease::Linear);
}

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Time::Reset();
        Tweens::KillAll();
    }
    void TearDown() override {
        Tweens::KillAll();
        Time::Reset();
    }
};

// ---- eases ----

struct EaseCase {
    Ease ease;
    // The eased fraction at a quarter of the time; for the Back eases it may lie outside 0..1.
    float at25;
    float at50;
};

TEST(TweenEase, KnownValuesAndExactEndpoints) {
    // The table can be worked by hand: InQuad at 0.25 is 0.25 * 0.25 = 0.0625, and OutQuad mirrors
    // it, 1 - 0.75 * 0.75 = 0.4375.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::InCubic, 0.015625f, 0.125f},
        {Ease::OutCubic, 0.578125f, 0.875f},
        {Ease::InOutCubic, 0.0625f, 0.5f},
        {Ease::InSine, 0.0761205f, 0.2928932f},
        {Ease::OutSine, 0.3826834f, 0.7071068f},
        {Ease::InOutSine, 0.1464466f, 0.5f},
        {Ease::InBack, -0.0641366f, -0.0876975f},
        {Ease::OutBack, 0.8174097f, 1.0876975f},
        {Ease::InOutBack, -0.0996818f, 0.5f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(EaseValue(c.ease, 0), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1), 1.0f);
        // Time outside 0..1 is clamped to the exact endpoints, even for the eases that overshoot
        // in between.
        EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f);
        EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.at25, 1e-5f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.at50, 1e-5f);
    }
    EXPECT_GT(EaseValue(Ease::OutBack, 0.5f), 1.0f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.5f), 0.0f);
}

// ---- single tweens ----

TEST_F(TweenTest, ValueFollowsEaseAndEndsExactly) {
    float linear = 0, byDefault = 0;
    Tween a = LinearTo(linear, 10, 1);
    Tween b = FloatTo(byDefault, 10, 1);
    // Half of the 1 s duration: linear gives 5, and OutQuad gives 1 - 0.5 * 0.5 = 0.75 of the way,
    // 7.5.
    Step(30);
    EXPECT_NEAR(linear, 5, 1e-3);
    EXPECT_NEAR(byDefault, 7.5f, 1e-3);  // OutQuad unless told otherwise
    EXPECT_NEAR(a.Elapsed(), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(a.Duration(), 1);
    EXPECT_TRUE(a.IsActive());
    Step(30);
    EXPECT_EQ(linear, 10.0f);
    EXPECT_EQ(byDefault, 10.0f);
    EXPECT_FALSE(a.IsActive());
    // The handle still answers after the tween has left the active list. IsComplete is what tells
    // a finished tween from a killed one, as both are inactive.
    EXPECT_TRUE(a.IsComplete());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, OvershootingStepLandsExactlyOnEnd) {
    // 0.11 s is not a whole number of frames, and 1.1 + (0.35 - 1.1) is not 0.35 in floats.
    float v = 1.1f;
    int updates = 0;
    LinearTo(v, 0.35f, 0.11f).OnUpdate([&] { ++updates; });
    // Six frames make 0.1 s, short of 0.11 s; the seventh makes about 0.117 s and has to be cut
    // back to the end. That gives seven updates, and the five frames after it must add none.
    Step(6);
    EXPECT_GT(v, 0.35f);
    Step(1);
    EXPECT_EQ(v, 0.35f);
    Step(5);
    EXPECT_EQ(updates, 7);
}

TEST_F(TweenTest, EndsOnTheFrameThatReachesItsDurationDespiteFloatSteps) {
    // 50 float steps of 1/50 s add up to a little under 1 s.
    float v = 0;
    int done = 0;
    LinearTo(v, 1, 1).OnComplete([&] { ++done; });
    Step(49, 0.02f);
    EXPECT_EQ(done, 0);
    // The fiftieth step must count as reaching 1 s although the float sum falls just short; a
    // strict comparison would finish one frame late.
    Step(1, 0.02f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTest, VectorAndColourTweens) {
    Vec2 p2;
    Vec3 p3;
    Color c{0, 0, 0, 0};
    Tweens::To([&] { return p2; }, [&](Vec2 v) { p2 = v; }, Vec2(4, -2), 1).SetEase(Ease::Linear);
    Tweens::To([&] { return p3; }, [&](Vec3 v) { p3 = v; }, Vec3(2, 4, 6), 1).SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0.2f, 1}, 1)
        .SetEase(Ease::Linear);
    // A quarter of the way from zero in each component: 4 * 0.25 = 1 for p2.x, 0.5 * 0.25 = 0.125
    // for c.g.
    Step(15);
    EXPECT_NEAR(p2.x, 1, 1e-3);
    EXPECT_NEAR(p2.y, -0.5f, 1e-3);
    EXPECT_NEAR(p3.y, 1, 1e-3);
    EXPECT_NEAR(p3.z, 1.5f, 1e-3);
    EXPECT_NEAR(c.g, 0.125f, 1e-3);
    EXPECT_NEAR(c.a, 0.25f, 1e-3);
    Step(45);
    EXPECT_EQ(p2, Vec2(4, -2));
    EXPECT_EQ(p3, Vec3(2, 4, 6));
    EXPECT_EQ(c, (Color{1, 0.5f, 0.2f, 1}));
}

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValue) {
    float v = 0;
    int writes = 0;
    Tweens::To([&] { return v; },
               [&](float x) {
                   v = x;
                   ++writes;
               },
               10, 1)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f);
    // 20 frames are 0.33 s, still inside the delay, so the setter must not have been called at
    // all.
    Step(20);
    EXPECT_EQ(writes, 0);
    v = 2;  // moved by someone else during the delay: the tween starts from here
    // Now 0.667 s, which is 1/6 s past the delay: 2 + 8/6 = 3.33. After 40 more frames 5/6 s of
    // the tween have passed, leaving 8/6 to go.
    Step(20);
    EXPECT_NEAR(v, 2 + 8 * (1.0f / 6), 1e-3);
    Step(40);
    EXPECT_NEAR(v, 10 - 8 * (1.0f / 6), 1e-3);
    Step(10);
    EXPECT_EQ(v, 10.0f);
}

TEST_F(TweenTest, CreatedTweensStartCountingAtTheNextUpdate) {
    float v = 0;
    Tween outside = LinearTo(v, 1, 1);
    Tween inside;
    float w = 0;
    // A zero delay is due at the first update, so this tween is created while UpdateAll is
    // running. Had that frame counted for it, it would be charged with time from before it
    // existed.
    Tweens::DelayedCall(0, [&] { inside = LinearTo(w, 1, 1); });
    Step(1);
    EXPECT_NEAR(outside.Elapsed(), kFrame, 1e-6);
    EXPECT_TRUE(inside.IsActive());
    EXPECT_EQ(inside.Elapsed(), 0.0f);  // made during UpdateAll: waits a frame
    Step(1);
    EXPECT_NEAR(inside.Elapsed(), kFrame, 1e-6);
}

struct LoopCase {
    LoopType type;
    int loops;
    float at1_25;  // a quarter into the second loop
    float end;
};

// Restart ends on 10 whatever the count; Yoyo runs every second loop backwards, so an even count
// ends on the start value 0 and an odd one on 10. At 1.25 s Restart is at 2.5 and Yoyo on its way
// back at 7.5.
TEST_F(TweenTest, LoopsEndOnTheRightValue) {
    const LoopCase cases[] = {
        {LoopType::Restart, 2, 2.5f, 10},
        {LoopType::Restart, 3, 2.5f, 10},
        {LoopType::Yoyo, 2, 7.5f, 0},
        {LoopType::Yoyo, 3, 7.5f, 10},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.loops);
        float v = 0;
        int done = 0;
        Tween t = LinearTo(v, 10, 1).SetLoops(c.loops, c.type).OnComplete([&] { ++done; });
        // The duration spans all loops, not one pass.
        EXPECT_FLOAT_EQ(t.Duration(), c.loops);
        Step(75);
        EXPECT_NEAR(v, c.at1_25, 1e-3);
        // Stops one frame before the end: for two loops 75 + 44 = 119 frames, and the single step
        // below makes the 120th.
        Step(60 * c.loops - 76);
        EXPECT_TRUE(t.IsActive());
        Step(1);
        EXPECT_EQ(v, c.end);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilCompleted) {
    float v = 0;
    int done = 0;
    Tween t = LinearTo(v, 10, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++done; });
    EXPECT_TRUE(std::isinf(t.Duration()));
    // 10.5 s is ten whole loops and half of the eleventh. After an even number of loops Yoyo runs
    // forward again, hence 5 going up.
    Step(60 * 10 + 30);
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(v, 5, 1e-3);
    // An endless tween has no final value to jump to, so completing it settles on the end of the
    // loop it is in.
    t.Kill(true);
    EXPECT_EQ(v, 10.0f);  // the end of its current (forward) loop
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, OnCompleteFiresOnceAndNeverOnAPlainKill) {
    float a = 0, b = 0, c = 0, d = 0;
    int doneA = 0, doneB = 0, doneC = 0, doneD = 0;
    Tween ta = LinearTo(a, 10, 0.5f).OnComplete([&] { ++doneA; });
    Tween tb = LinearTo(b, 10, 1).OnComplete([&] { ++doneB; });
    Tween tc = LinearTo(c, 10, 1).OnComplete([&] { ++doneC; });
    Tween td = LinearTo(d, 10, 1).OnComplete([&] { ++doneD; });
    Step(15);
    // The second call of each pair finds the tween already over and must neither write the value
    // nor call OnComplete again. Complete and Kill(true) give the same result here.
    tb.Kill(true);
    tb.Kill(true);
    tc.Kill();
    td.Complete();
    td.Complete();
    Step(120);
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(doneB, 1);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(doneC, 0);
    EXPECT_NEAR(c, 2.5f, 1e-3);  // stays where it was killed
    EXPECT_FALSE(tc.IsActive());
    EXPECT_FALSE(tc.IsComplete());
    EXPECT_EQ(doneD, 1);
    EXPECT_EQ(d, 10.0f);
}

TEST_F(TweenTest, CompletingBeforeTheStartReadsTheStartValueFirst) {
    float v = 3;
    Tween t = LinearTo(v, 10, 1).SetDelay(1).SetLoops(2, LoopType::Yoyo);
    // The tween is still in its delay and has not read v yet. It has to call the getter before it
    // jumps, because two Yoyo loops end on the start value, here 3.
    t.Kill(true);
    EXPECT_EQ(v, 3.0f);  // yoyo twice ends where it began
}

TEST_F(TweenTest, DefaultHandleIsInactiveAndSafe) {
    Tween t;
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // Each setter on an empty handle does nothing and still returns something to chain on, so
    // callers need no check. The same goes for an empty sequence given an empty tween.
    t.SetEase(Ease::InQuad).SetDelay(1).SetLoops(2).SetId("x").OnComplete([] {});
    t.Kill(true);
    t.Complete();
    t.Pause();
    t.Restart();
    EXPECT_EQ(t.Elapsed(), 0.0f);
    Sequence s;
    s.Append(t).AppendCallback([] {}).AppendInterval(1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KillByTargetIdAndHandle) {
    int ownerA = 0, ownerB = 0;
    float a1 = 0, a2 = 0, b = 0, c = 0;
    int doneB = 0;
    LinearTo(a1, 10, 1).SetTarget(&ownerA);
    LinearTo(a2, 10, 1).SetTarget(&ownerA);
    LinearTo(b, 10, 1).SetTarget(&ownerB).OnComplete([&] { ++doneB; });
    Tween tc = LinearTo(c, 10, 1).SetId("fade");
    Step(15);
    EXPECT_TRUE(Tweens::IsTweening(&ownerA));
    EXPECT_EQ(Tweens::ActiveCount(), 4);

    EXPECT_EQ(Tweens::KillTarget(&ownerA), 2);
    EXPECT_FALSE(Tweens::IsTweening(&ownerA));
    EXPECT_TRUE(Tweens::IsTweening(&ownerB));
    EXPECT_EQ(Tweens::KillTarget(&ownerA), 0);
    // A null target matches nothing. The "fade" tween is running with no target set, and it must
    // not be taken for a match.
    EXPECT_EQ(Tweens::KillTarget(nullptr), 0);

    EXPECT_EQ(Tweens::KillTarget(&ownerB, true), 1);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(doneB, 1);

    EXPECT_EQ(Tweens::KillById("other"), 0);
    EXPECT_EQ(Tweens::KillById("fade"), 1);
    EXPECT_FALSE(tc.IsActive());
    // A further second shows that the killed tweens write no more: a1 and c keep the 2.5 they had
    // after 15 frames.
    Step(60);
    EXPECT_NEAR(a1, 2.5f, 1e-3);
    EXPECT_NEAR(c, 2.5f, 1e-3);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, RestartByIdPlaysAgainFromTheStart) {
    float v = 0;
    Tween t = LinearTo(v, 10, 1).SetId("pulse").SetDelay(0.5f);
    // 1 s less the 0.5 s delay leaves half of the tween played, so v is 5.
    Step(60);
    EXPECT_NEAR(v, 5, 1e-3);
    EXPECT_EQ(Tweens::RestartById("pulse"), 1);
    // The start value is written back inside RestartById, before any update runs.
    EXPECT_EQ(v, 0.0f);
    Step(29);
    EXPECT_EQ(v, 0.0f);  // the delay plays again
    Step(31);
    EXPECT_NEAR(v, 5, 1e-3);
    Step(30);
    EXPECT_EQ(v, 10.0f);
    EXPECT_EQ(Tweens::RestartById("pulse"), 0);  // completed tweens are gone
}

TEST_F(TweenTest, PauseHoldsTheValue) {
    float v = 0;
    Tween t = LinearTo(v, 10, 1);
    Step(30);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    // Time spent paused is not made up later: 30 frames before the pause and 30 after Play make
    // the full second.
    Step(60);
    EXPECT_NEAR(v, 5, 1e-3);
    t.Play();
    Step(30);
    EXPECT_EQ(v, 10.0f);
}

TEST_F(TweenTest, DelayedCallsScaledAndUnscaled) {
    int scaled = 0, unscaled = 0, killed = 0;
    float v = 0;
    Tweens::DelayedCall(0.5f, [&] { ++scaled; });
    const auto countUnscaled = [&] { ++unscaled; };
    Tweens::DelayedCall(0.5f, countUnscaled, true);
    Tween k = Tweens::DelayedCall(0.5f, [&] { ++killed; });
    LinearTo(v, 10, 1).SetUpdate(true);
    k.Kill();
    // From here scaled time stands still. The unscaled call and the unscaled tween run to their
    // end in the next 60 frames, while the scaled call gathers no time at all.
    Time::SetTimeScale(0);
    Step(60);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(v, 10.0f);
    Time::SetTimeScale(1);
    // 29 frames are just short of 0.5 s and the next one reaches it, so nothing of the paused
    // second was credited to the scaled call.
    Step(29);
    EXPECT_EQ(scaled, 0);
    Step(1);
    EXPECT_EQ(scaled, 1);
    Step(60);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(killed, 0);
}

// SetLink needs only an Object whose death it can notice, so no GameObject or scene is set up
// here.
struct Owner : Object {};

TEST_F(TweenTest, LinkedObjectDeathKillsSilently) {
    auto owner = std::make_unique<Owner>();
    float v = 0, s = 0;
    int done = 0;
    Tween t = LinearTo(v, 10, 1).SetLink(*owner).OnComplete([&] { ++done; });
    Sequence seq = Tweens::NewSequence().Append(LinearTo(s, 10, 1)).SetLink(*owner).OnComplete([&] {
        ++done;
    });
    Step(15);
    owner.reset();
    // Checked before any Step: the handle itself must see that the owner is gone, not wait for the
    // next update to remove the tween.
    EXPECT_FALSE(t.IsActive());
    Step(90);
    EXPECT_NEAR(v, 2.5f, 1e-3);
    // The link on the sequence stops its child as well; s stays at the quarter it had reached.
    EXPECT_NEAR(s, 2.5f, 1e-3);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, CallbacksMayKillAllAndCreateTweensDuringUpdate) {
    float a = 0, b = 0, c = 0, fresh = 0;
    int doneA = 0;
    Tween fromCallback;
    Tween ta = LinearTo(a, 10, 1).OnComplete([&] { ++doneA; });
    // At frame 30, when b reaches 5, this callback kills every tween, its own included, and adds a
    // new one, all while UpdateAll is going through them. The new tween must survive the KillAll
    // that came before it.
    Tween tb = LinearTo(b, 10, 1).OnUpdate([&] {
        if (b < 5) return;
        Tweens::KillAll();
        fromCallback = LinearTo(fresh, 10, 1);
    });
    // The lambda refers to tc itself, which works because it first runs in Step, after tc has been
    // assigned.
    Tween tc = LinearTo(c, 10, 1).OnUpdate([&] { tc.Kill(); });
    Step(30);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_FALSE(tc.IsActive());
    EXPECT_TRUE(fromCallback.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    const float bWhenKilled = b;
    Step(30);
    EXPECT_EQ(b, bWhenKilled);
    EXPECT_EQ(doneA, 0);
    // The new tween waits for the update after the one that made it, so the 30 frames since then
    // bring it to exactly half.
    EXPECT_NEAR(fresh, 5, 1e-3);
}

TEST_F(TweenTest, BadInputIsLoggedAndSafe) {
    LogCapture cap;
    const std::function<float()> noGetter;
    const auto ignore = [](float) {};
    // Calling an empty std::function throws, so such a tween is refused at creation and the handle
    // comes back inactive.
    Tween none = Tweens::To(noGetter, ignore, 1, 1);
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(cap.Count(LogLevel::Warning, "Tween needs a getter and a setter"), 1);

    float v = 0;
    // Treated as a zero-length tween: it writes its end value in the first update and is over.
    Tween negative = LinearTo(v, 4, -1);
    EXPECT_EQ(cap.Count(LogLevel::Warning, "Tween duration can't be negative; using 0"), 1);
    Step(1);
    EXPECT_EQ(v, 4.0f);
    EXPECT_FALSE(negative.IsActive());

    int calls = 0;
    float w = 0;
    LinearTo(w, 1, 1).SetDelay(-1);
    EXPECT_EQ(cap.Count(LogLevel::Warning, "Tween delay can't be negative; using 0"), 1);
    // A zero-length loop uses up no time, so an endless one could never get through an update. It
    // is played once instead, and the second step must not call it again.
    Tweens::DelayedCall(0, [&] { ++calls; }).SetLoops(-1);
    Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(
        cap.Count(LogLevel::Warning, "A zero-length tween can't loop forever; playing it once"), 1);
}

// ---- sequences ----

TEST_F(TweenTest, SequenceTimingWithAppendJoinIntervalAndInsert) {
    float a = 0, b = 0, c = 0, d = 0;
    int done = 0;
    // a runs 0 to 1 s and b is joined at a's start, 0 to 0.5 s. The interval lasts until 1.5 s and
    // c runs from there to 2.5 s. Insert places d at 0.25 to 0.75 s without moving the point where
    // the next Append goes.
    Sequence seq = Tweens::NewSequence()
                       .Append(LinearTo(a, 10, 1))
                       .Join(LinearTo(b, 10, 0.5f))
                       .AppendInterval(0.5f)
                       .Append(LinearTo(c, 10, 1))
                       .Insert(0.25f, LinearTo(d, 10, 0.5f))
                       .OnComplete([&] { ++done; });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the sequence drives the rest

    Step(15);  // 0.25 s
    EXPECT_NEAR(a, 2.5f, 1e-3);
    EXPECT_NEAR(b, 5, 1e-3);
    EXPECT_NEAR(d, 0, 1e-3);
    Step(15);  // 0.5 s
    EXPECT_EQ(b, 10.0f);
    EXPECT_NEAR(d, 5, 1e-3);
    Step(15);  // 0.75 s
    EXPECT_EQ(d, 10.0f);
    Step(15);  // 1 s
    EXPECT_EQ(a, 10.0f);
    Step(12);  // 1.2 s: the interval
    EXPECT_EQ(c, 0.0f);
    c = 2;     // C reads its start when it is reached
    // Frame 89, just before c's turn at 1.5 s: the value set from outside must still be untouched.
    Step(17);  // 1.483 s
    EXPECT_EQ(c, 2.0f);
    // Halfway through c, counted from the 2 it found: 2 + (10 - 2) * 0.5 = 6.
    Step(31);  // 2 s
    EXPECT_NEAR(c, 6, 1e-3);
    EXPECT_TRUE(seq.IsActive());
    EXPECT_EQ(done, 0);
    Step(30);  // 2.5 s
    EXPECT_EQ(c, 10.0f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(done, 1);
    Step(30);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, SequenceCallbacksFireOnceEachInTimeOrderInOneBigStep) {
    std::vector<int> order;
    int done = 0;
    // The callbacks are not added in time order, as 2 at 0.04 s comes after 3 at 0.08 s, so the
    // sequence has to order them by time. Two passes up to the last one at 0.12 s take 0.24 s,
    // which fits in the single 0.3 s step.
    Sequence seq = Tweens::NewSequence()
                       .AppendCallback([&] { order.push_back(1); })
                       .AppendInterval(0.08f)
                       .AppendCallback([&] { order.push_back(3); })
                       .InsertCallback(0.04f, [&] { order.push_back(2); })
                       .InsertCallback(0.12f, [&] { order.push_back(4); })
                       .SetLoops(2)
                       .OnComplete([&] { ++done; });
    Step(1, 0.3f);  // both passes in one frame
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceCallbacksSeeEarlierTweensFinished) {
    float a = 0, b = 0;
    float seenA = -1, seenB = -1;
    Tweens::NewSequence()
        .Append(LinearTo(a, 10, 0.1f))
        .AppendCallback([&] {
            seenA = a;
            seenB = b;
        })
        .Append(LinearTo(b, 10, 0.1f));
    // One step covers the whole 0.2 s. The elements must still play in time order within it:
    // moving both tweens first and then calling back would show b at 10 instead of 0.
    Step(1, 0.3f);
    EXPECT_EQ(seenA, 10.0f);
    EXPECT_EQ(seenB, 0.0f);
    EXPECT_EQ(b, 10.0f);
}

TEST_F(TweenTest, SequenceCallbacksFireOnceAcrossFrames) {
    // Quarter-second frames land exactly on the callback times.
    std::vector<int> order;
    Tweens::NewSequence()
        .InsertCallback(0.5f, [&] { order.push_back(2); })
        .InsertCallback(0.1f, [&] { order.push_back(1); })
        .InsertCallback(1, [&] { order.push_back(3); });
    Step(2, 0.25f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // The second frame ended exactly on 0.5 s and fired that callback. This frame starts from the
    // same moment and must not fire it again.
    Step(1, 0.25f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Step(3, 0.25f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(TweenTest, ZeroDurationTweenInSequenceSetsItsEndWhenReached) {
    float a = 0, snap = 1;
    int snapWrites = 0;
    Tween snapTween = Tweens::To([&] { return snap; },
                                 [&](float v) {
                                     snap = v;
                                     ++snapWrites;
                                 },
                                 5, 0);
    // The closing interval keeps the sequence running after the snap, so the later frames could
    // reveal a second write.
    Tweens::NewSequence().Append(LinearTo(a, 10, 0.5f)).Append(snapTween).AppendInterval(0.5f);
    Step(29);
    EXPECT_EQ(snap, 1.0f);
    // Frame 30 reaches 0.5 s, where a ends and the zero-length tween is due; it writes its end in
    // that same frame.
    Step(1);
    EXPECT_EQ(snap, 5.0f);
    Step(20);
    EXPECT_EQ(snapWrites, 1);  // finished elements are left alone
}

TEST_F(TweenTest, SequenceLoops) {
    float r = 0, y = 0;
    std::vector<float> seenAtStart;
    Sequence restart = Tweens::NewSequence()
                           .AppendCallback([&] { seenAtStart.push_back(r); })
                           .Append(LinearTo(r, 10, 1))
                           .SetLoops(3);
    Sequence yoyo = Tweens::NewSequence().Append(LinearTo(y, 10, 1)).SetLoops(2, LoopType::Yoyo);
    // Both are a quarter into their second pass: the restarting one at 2.5 and the Yoyo one coming
    // back at 7.5.
    Step(75);  // 1.25 s
    EXPECT_NEAR(r, 2.5f, 1e-3);
    EXPECT_NEAR(y, 7.5f, 1e-3);
    // Three seconds in all. The Yoyo sequence ended at 2 s back on 0 and must have stayed there,
    // while the other finishes its third pass on 10.
    Step(105);  // 3 s
    EXPECT_EQ(r, 10.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_FALSE(restart.IsActive());
    EXPECT_FALSE(yoyo.IsActive());
    EXPECT_EQ(seenAtStart, (std::vector<float>{0, 0, 0}));  // each pass rewound first
}

TEST_F(TweenTest, NestedSequencePlaysInsideItsParent) {
    float a = 0, b = 0;
    Sequence inner =
        Tweens::NewSequence().Append(LinearTo(a, 10, 0.5f)).Append(LinearTo(b, 10, 0.5f));
    // One pass is the 0.5 s interval plus 1 s of inner, so two make 3 s. Within a pass a plays
    // from 0.5 to 1 s and b from 1 to 1.5 s.
    Sequence outer = Tweens::NewSequence().AppendInterval(0.5f).Append(inner).SetLoops(2);
    EXPECT_FLOAT_EQ(outer.Duration(), 3);
    Step(45);  // 0.75 s
    EXPECT_NEAR(a, 5, 1e-3);
    EXPECT_EQ(b, 0.0f);
    Step(30);  // 1.25 s
    EXPECT_EQ(a, 10.0f);
    EXPECT_NEAR(b, 5, 1e-3);
    Step(30);  // 1.75 s: second pass, in the interval, everything rewound
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    Step(30);  // 2.25 s
    EXPECT_NEAR(a, 5, 1e-3);
    EXPECT_EQ(b, 0.0f);
    Step(45);
    EXPECT_EQ(a, 10.0f);
    EXPECT_EQ(b, 10.0f);
    EXPECT_FALSE(outer.IsActive());
    // The nested sequence ends with its parent; it has no life of its own once appended.
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, KillingASequence) {
    float a = 0, b = 0, c = 0, d = 0;
    int calls = 0, done = 0, childDone = 0;
    Tween child = LinearTo(b, 10, 1).OnComplete([&] { ++childDone; });
    Sequence killed =
        Tweens::NewSequence().Append(LinearTo(a, 10, 1)).Append(child).OnComplete([&] { ++done; });
    Sequence completed = Tweens::NewSequence()
                             .Append(LinearTo(c, 10, 1))
                             .AppendCallback([&] { ++calls; })
                             .Append(LinearTo(d, 10, 1))
                             .OnComplete([&] { ++done; });
    Step(30);
    // The child's turn has not come yet at 0.5 s, but it counts as active as long as its sequence
    // runs.
    EXPECT_TRUE(child.IsActive());
    {
        LogCapture cap;
        // Refused with a warning, and the child stays active: taking one element out would leave
        // the sequence with a part it no longer controls.
        child.Kill();  // the sequence drives it
        EXPECT_EQ(
            cap.Count(LogLevel::Warning, "A tween inside a sequence is controlled by its sequence"),
            1);
    }
    // Ends the children with it, even one not yet reached, and calls neither the sequence's nor
    // the child's OnComplete.
    killed.Kill();
    EXPECT_FALSE(killed.IsActive());
    EXPECT_FALSE(child.IsActive());
    // Jumps each child to its end, d included though it had not begun. Both sequences count into
    // done, so the 1 below can only come from this one.
    completed.Kill(true);
    EXPECT_EQ(c, 10.0f);
    EXPECT_EQ(d, 10.0f);
    EXPECT_EQ(calls, 0);  // inner callbacks are skipped unless asked for
    EXPECT_EQ(done, 1);
    Step(120);
    EXPECT_NEAR(a, 5, 1e-3);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(childDone, 0);
    EXPECT_EQ(done, 1);

    // The argument asks for the inner callbacks. It also works on a sequence that has not had a
    // single update.
    Tweens::NewSequence().AppendCallback([&] { ++calls; }).AppendInterval(1).Complete(true);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, SequenceCallbackThatKillsAllStopsTheRest) {
    std::vector<int> order;
    float a = 0;
    Tweens::NewSequence()
        .AppendCallback([&] { order.push_back(1); })
        .InsertCallback(0.1f,
                        [&] {
                            order.push_back(2);
                            Tweens::KillAll();
                        })
        .InsertCallback(0.2f, [&] { order.push_back(3); })
        .Insert(0.15f, LinearTo(a, 10, 0.1f));
    // The step spans the whole sequence, so KillAll at 0.1 s has to cut it short in the middle:
    // the callback at 0.2 s and the tween from 0.15 s fall in the same step and must not play. The
    // ten frames after it show that nothing resumes.
    Step(1, 0.3f);
    Step(10);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, OnlyNewTweensJoinAndOnlyUnstartedSequencesChange) {
    LogCapture cap;
    float a = 0, b = 0, c = 0;
    Tween running = LinearTo(a, 10, 1);
    Sequence seq = Tweens::NewSequence().Append(LinearTo(b, 10, 1));
    Step(1);
    // Two rules are broken at once, as seq has started and the tween is not new. The sequence's
    // state is reported and the tween's is not.
    seq.Append(running);
    EXPECT_EQ(cap.Count(LogLevel::Warning, "Only a new tween can join a sequence"), 0);
    EXPECT_EQ(cap.Count(LogLevel::Warning,
                        "A sequence can't change once it has started or sits in another sequence"),
              1);
    Sequence fresh = Tweens::NewSequence();
    // Two refusals: the first tween is already running on its own, and a sequence inside itself
    // would never end. Neither adds to the duration.
    fresh.Append(running).Append(fresh);
    EXPECT_EQ(cap.Count(LogLevel::Warning, "Only a new tween can join a sequence"), 2);
    EXPECT_FLOAT_EQ(fresh.Duration(), 0);
    EXPECT_TRUE(running.IsActive());  // still driven on its own

    Tween child = LinearTo(c, 10, 1);
    Sequence other = Tweens::NewSequence().Append(child);
    Step(1);
    // Three loops would stretch the child past the 1 s its sequence has planned for it, so the
    // change is dropped and the duration stays 1.
    child.SetLoops(3);
    EXPECT_EQ(cap.Count(LogLevel::Warning, "A tween inside a running sequence can't change"), 1);
    EXPECT_FLOAT_EQ(other.Duration(), 1);
}

// ---- punch and shake ----

TEST_F(TweenTest, PunchSwingsAndReturnsExactlyToStart) {
    const Vec3 start(1.5f, -2.25f, 0.1f);
    Vec3 p = start, q = start;
    float maxDx = 0, minDxElastic = 0, minDxStiff = 0;
    // The last argument is the elasticity, 1 here and 0 for q below. It decides whether the swing
    // goes past the start to the other side.
    Tween t = Tweens::Punch([&] { return p; }, [&](Vec3 v) { p = v; }, Vec3(1, 0, 0), 1, 10, 1)
                  .OnUpdate([&] {
                      maxDx = std::max(maxDx, p.x - start.x);
                      minDxElastic = std::min(minDxElastic, p.x - start.x);
                  });
    Tweens::Punch([&] { return q; }, [&](Vec3 v) { q = v; }, Vec3(1, 0, 0), 1, 10, 0).OnUpdate([&] {
        minDxStiff = std::min(minDxStiff, q.x - start.x);
    });
    Step(59);
    EXPECT_TRUE(t.IsActive());
    Step(1);
    // Compared exactly: 0.1 has no exact float form, and a leftover of the offset's arithmetic
    // would add up over repeated punches.
    EXPECT_EQ(p, start);
    EXPECT_EQ(q, start);
    EXPECT_GT(maxDx, 0.5f);
    EXPECT_LE(maxDx, 1.0f + 1e-5f);
    EXPECT_LT(minDxElastic, -0.3f);  // swings back past the start
    EXPECT_GE(minDxStiff, -1e-5f);   // no elasticity: never past the start
}

TEST_F(TweenTest, ShakeStaysWithinStrengthFadesAndReturnsExactlyToStart) {
    // A fixed seed gives the same shake on each run, so the bounds below can't pass or fail by
    // chance.
    LooksRandom::Seed(7);
    const Vec3 start(3, 4, 0);
    const Vec3 strength(0.5f, 0.25f, 0);
    Vec3 p = start;
    float early = 0, late = 0;
    bool withinStrength = true;
    int frame = 0;
    std::vector<Vec2> turns;  // offset over strength at each turn (every 3 frames)
    Tweens::Shake([&] { return p; }, [&](Vec3 v) { p = v; }, 1, strength, 20, 90, true)
        .SetEase(Ease::Linear)
        .OnUpdate([&] {
            const Vec3 o = p - start;
            // The bound holds for each axis on its own, with a little room for float error. The z
            // strength is 0, so z must not move at all.
            withinStrength = withinStrength && std::abs(o.x) <= strength.x + 1e-5f &&
                             std::abs(o.y) <= strength.y + 1e-5f && o.z == 0;
            const float size = o.Length();
            if (++frame <= 15) early = std::max(early, size);
            if (frame > 45 && frame < 60) late = std::max(late, size);
            // 20 shakes in 60 frames turn every 3 frames. Frame 60 is left out because the value
            // is back at the start there, which leaves 57 / 3 = 19 turns.
            if (frame % 3 == 0 && frame < 60) turns.push_back({o.x / strength.x, o.y / strength.y});
        });
    Step(60);
    EXPECT_TRUE(withinStrength);
    EXPECT_GT(early, 0.2f);
    EXPECT_LT(late, 0.16f);  // under a third of the strength by the last quarter
    ASSERT_EQ(turns.size(), 19u);
    // Dividing by the strength makes both axes equal, so the dot product shows the angle between
    // neighbouring turns: zero or less means at least 90 degrees apart.
    for (size_t i = 1; i < turns.size(); ++i) {
        // Each shake heads back across the start: turns of 90..270 degrees.
        EXPECT_LE(turns[i - 1].x * turns[i].x + turns[i - 1].y * turns[i].y, 1e-3f) << i;
    }
    EXPECT_EQ(p, start);
}

}  // namespace
}  // namespace engine
