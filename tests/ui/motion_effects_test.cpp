// The four motion effects on the simulated clock: where each object is and how
// large at the moments that show the motion, and what each does without the
// objects it needs.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/world.h"
#include "scenes/ui_builder.h"
#include "support/app_fixture.h"
#include "support/main_camera.h"
#include "ui/firefly_movement.h"
#include "ui/rotate_move_scale.h"
#include "ui/scale_move_to_target.h"
#include "ui/ui_mover.h"

namespace {

using namespace ui_builder;
using engine::Vec3;

// Compares axis by axis, so a failure names the one that is off. The default tolerance covers
// float rounding; two of the checks below pass a wider one.
void ExpectNear(Vec3 a, Vec3 b, float tolerance = 0.01f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class MotionEffects : public testing_support::AppFixture {
protected:
    // Makes the canvas on the first call and returns the same one afterwards, so tests without any
    // UI never create one.
    engine::Canvas& Canvas() {
        if (!canvas_) canvas_ = &MakeCanvas("Canvas");
        return *canvas_;
    }
    engine::Canvas* canvas_ = nullptr;
};

TEST_F(MotionEffects, UIMoverPopsUpHoldsThenFliesToItsTargetAndRests) {
    UIMover* mover = nullptr;
    engine::GameObject* target = nullptr;
    {
        engine::BuildScope build;
        auto& root = Canvas().transform();
        auto& icon = MakeImage(root, "Icon", At({0.5f, 0.5f}, {0, 0}, {80, 80}), "icon_health");
        target = &MakeRect(root, "Target", At({0, 0}, {100, 100}, {50, 50}));
        mover = &root.gameObject().AddComponent<UIMover>();
        mover->imageToMove = &icon;
    }
    RunFrames(1);
    auto& icon = mover->imageToMove->transform();
    // Read before the trigger, because the flight moves the icon: both the hold and the final rest
    // are compared with this position.
    const Vec3 home = icon.position();
    EXPECT_EQ(icon.localScale().x, 0);  // hidden at rest

    mover->PlayAnimation("icon_smith", &target->transform());
    EXPECT_EQ(mover->imageToMove->spriteName, "icon_smith");
    // The waits add up: 0.5 s, 1.0 s and 1.4 s after the trigger.
    RunFor(0.5f);  // popped up, holding at home
    ExpectNear(icon.localScale(), {1, 1, 1});
    ExpectNear(icon.position(), home);
    RunFor(0.5f);  // half-way through the flight
    // Strict bounds on both sides show a shrink in progress: 1 would mean the flight had not
    // begun, 0 that it had already ended.
    EXPECT_LT(icon.localScale().x, 1);
    EXPECT_GT(icon.localScale().x, 0);
    RunFor(0.4f);  // done: back home, hidden
    EXPECT_EQ(icon.localScale().x, 0);
    ExpectNear(icon.position(), home);
}

TEST_F(MotionEffects, UIMoverWithoutItsIconLogsOnceAndDoesNothing) {
    engine::GameObject* target = nullptr;
    UIMover* mover = nullptr;
    {
        engine::BuildScope build;
        target = &MakeRect(Canvas().transform(), "Target", At({0, 0}, {0, 0}, {10, 10}));
        mover = &Canvas().gameObject().AddComponent<UIMover>();
    }
    // Counted before any frame runs and before PlayAnimation, so the error comes from the
    // component's own start, not from the call below.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ImageToMove not assigned!"), 1);
    mover->PlayAnimation("icon_smith", &target->transform());
    // Longer than the 1.4 s a whole animation gets in the test above, so a late error would be
    // counted too. CountAt takes errors of every text, not just the one about the icon.
    RunFor(1.5f);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Error), 1);
}

TEST_F(MotionEffects, RotateMoveScaleFollowsItsRaisedCurve) {
    struct Case {
        const char* name;
        bool withTarget;
        float duration;
        bool shrink;
    };
    const Case cases[] = {{"to a target", true, 1.5f, true},
                          {"without a target it hops in place", false, 1.0f, true},
                          {"a zero duration jumps at once", true, 0, true},
                          {"without shrinking", true, 1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets fresh objects, so no position, scale or rotation is carried over from the
        // case before.
        auto& flier = engine::GameObject::Create("Flier");
        flier.transform().SetPosition({1, 2, 0});
        flier.transform().SetLocalScale({2, 2, 2});
        auto& target = engine::GameObject::Create("Target");
        target.transform().SetPosition({9, -2, 0});
        auto& move = flier.AddComponent<RotateMoveScale>();
        move.duration = c.duration;
        move.arcHeight = 2;
        move.shrinkDuringMove = c.shrink;
        if (c.withTarget) move.target = &target;
        // Drops the warning of an earlier case. The second case logs one, and the two after it
        // expect none.
        log.Clear();
        move.TriggerAnimation();
        const Vec3 start{1, 2, 0};
        // Without a target the path ends where it began, so the expected middle is (1, 3.5): the
        // start plus 1.5 of lift. With the target the line's middle is (5, 0) and the expected
        // point (5, 1.5).
        const Vec3 end = c.withTarget ? Vec3{9, -2, 0} : start;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No target assigned for RotateMoveScale!"),
                  c.withTarget ? 0 : 1);
        // A zero duration has no middle to look at, and the wait below would come out negative.
        if (c.duration > 0) {
            // For the 1.5 s case this runs 0.75 - 0.017 = 0.733 s.
            RunFor(c.duration / 2 - 1 / 60.0f);  // the trigger's frame took the first step
            const Vec3 mid = flier.transform().position();
            // Half-way the curve passes 0.75 of the lift above the middle of the line.
            ExpectNear(mid, (start + end) * 0.5f + Vec3{0, 0.75f * 2, 0}, 0.15f);
            // Only the fact that it turned is checked, not the angle.
            EXPECT_NE(flier.transform().localRotation(), 0);
        }
        // Together with the first wait this passes the full duration by about 0.08 s, so the end
        // values are final. For the zero duration it is the only wait.
        RunFor(c.duration / 2 + 0.1f);
        ExpectNear(flier.transform().position(), end);
        ExpectNear(flier.transform().localScale(), c.shrink ? Vec3{0, 0, 0} : Vec3{2, 2, 2});
        engine::Destroy(&flier);
        engine::Destroy(&target);
        RunFrames(1);
    }
}

TEST_F(MotionEffects, ScaleMoveToTargetShowsTheWidgetAtTheCentreThenPutsItLastInTheRow) {
    engine::GameObject* row = nullptr;
    engine::GameObject* widget = nullptr;
    engine::GameObject* tag = nullptr;
    {
        engine::BuildScope build;
        auto& root = Canvas().transform();
        row = &MakeRect(root, "Row", At({0, 1}, {40, -40}, {600, 100}, {0, 1}));
        // The component is given no reference to the row; this tag is the one link the test sets
        // up between them.
        row->SetTag(ScaleMoveToTarget::kRowTag);
        auto& layout = row->AddComponent<engine::HorizontalLayoutGroup>();
        // The group neither resizes nor stretches its children, so the 90-wide items stand 100
        // layout units apart: 90 plus the spacing.
        layout.childControlWidth = layout.childControlHeight = false;
        layout.childForceExpandWidth = layout.childForceExpandHeight = false;
        layout.spacing = 10;
        for (int i = 0; i < 2; ++i)
            MakeImage(row->transform(), "Owned", At({0, 0}, {0, 0}, {90, 90}), "");
        widget = &MakeImage(root, "Gained", At({0.5f, 0.5f}, {300, 0}, {90, 90}), "").gameObject();
        tag = &MakeRect(widget->transform(), "Price", At({0.5f, 0}, {0, 0}, {60, 30}));
        // Hiding the price tag gives the test a visible sign of whether, and when, the flight
        // start was announced.
        widget->AddComponent<ScaleMoveToTarget>().onFlightStart = [tag] { tag->SetActive(false); };
    }
    RunFrames(1);
    widget->GetComponent<ScaleMoveToTarget>()->TriggerAnimation();
    // No frame runs between the trigger and these checks: the jump to the centre, the doubled
    // scale and the callback all happen inside TriggerAnimation.
    ExpectNear(widget->transform().position(),
               {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f, 0}, 0.5f);
    ExpectNear(widget->transform().localScale(), {2, 2, 2});
    EXPECT_FALSE(tag->activeSelf());
    RunFor(0.4f);
    ExpectNear(widget->transform().localScale(), {2, 2, 2});  // still waiting at the centre
    RunFor(0.5f);
    // Being a child of the row proves the landing, 0.9 s after the trigger. Index 2 follows the
    // two owned items at 0 and 1.
    ASSERT_EQ(widget->transform().parent(), &row->transform());
    EXPECT_EQ(widget->transform().GetSiblingIndex(), 2);
    ExpectNear(widget->transform().localScale(), {1, 1, 1});
    // The row places it after the two it held.
    const float first = row->transform().GetChild(0)->position().x;
    // The expected place is derived from the two neighbours as they stand on screen, so it holds
    // at any canvas scale: items at 85 and 185 put the third at 285.
    const float second = row->transform().GetChild(1)->position().x;
    const float third = second + (second - first);
    // Gives the layout group a frame to place the newcomer before its position is read.
    RunFrames(1);
    EXPECT_NEAR(widget->transform().position().x, third, 1);
}

TEST_F(MotionEffects, ScaleMoveToTargetWithoutARowLeavesTheWidgetAlone) {
    engine::GameObject* widget = nullptr;
    engine::GameObject* tag = nullptr;
    {
        engine::BuildScope build;
        widget =
            &MakeImage(Canvas().transform(), "Gained", At({0.5f, 0.5f}, {300, 0}, {90, 90}), "")
                 .gameObject();
        tag = &MakeRect(widget->transform(), "Price", At({0.5f, 0}, {0, 0}, {60, 30}));
        widget->AddComponent<ScaleMoveToTarget>().onFlightStart = [tag] { tag->SetActive(false); };
    }
    RunFrames(1);
    const Vec3 before = widget->transform().position();
    widget->GetComponent<ScaleMoveToTarget>()->TriggerAnimation();
    // Longer than the 0.9 s in which the flight above lands, so a delayed move would show.
    RunFor(1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "EnhancerParent not found!"), 1);
    ExpectNear(widget->transform().position(), before);
    ExpectNear(widget->transform().localScale(), {1, 1, 1});
    // The callback never ran, so a missing row is noticed before the flight is announced.
    EXPECT_TRUE(tag->activeSelf());
}

TEST_F(MotionEffects, AFireflyDriftsInsideThePaddedViewAndLeavesTheRulesStreamAlone) {
    testing_support::AddMainCamera(4);
    engine::Random::Seed(7);
    // Notes the first number that seed 7 yields; seeding again then rewinds the stream. If the
    // firefly drew from this shared generator even once, the draw at the end would differ.
    const int firstDraw = engine::Random::Range(0, 1'000'000);
    engine::Random::Seed(7);
    auto& firefly = engine::GameObject::Create("Firefly");
    auto& drift = firefly.AddComponent<FireflyMovement>();
    drift.screenPadding = 1;
    RunFrames(1);
    // The test never sets mainCamera; the component has to find it by the end of its first frame.
    const engine::Camera* camera = drift.mainCamera.Get();
    ASSERT_NE(camera, nullptr);
    // The viewport corners (0, 0) and (1, 1) are the lowest and highest visible world points. The
    // firefly must stay one unit of padding inside them.
    const Vec3 low = camera->ViewportToWorldPoint({0, 0});
    const Vec3 high = camera->ViewportToWorldPoint({1, 1});
    Vec3 last = firefly.transform().position();
    int moved = 0;
    // 1200 frames, 20 simulated seconds at 60 frames per second.
    for (int i = 0; i < 60 * 20; ++i) {
        RunFrames(1);
        const Vec3 p = firefly.transform().position();
        // From the centre it heads inwards of the padding and never leaves it.
        EXPECT_GE(p.x, low.x + 1 - 0.01f);
        EXPECT_LE(p.x, high.x - 1 + 0.01f);
        EXPECT_GE(p.y, low.y + 1 - 0.01f);
        EXPECT_LE(p.y, high.y - 1 + 0.01f);
        // Adds 1 for each frame in which either coordinate changed.
        moved += p.x != last.x || p.y != last.y;
        last = p;
        // Stops at the first escape, which would otherwise be reported again for the remaining
        // frames.
        if (HasFailure()) break;
    }
    // At least 601 of the 1200 frames must show movement, which leaves room for pauses.
    EXPECT_GT(moved, 60 * 10);  // it keeps drifting, pauses aside
    EXPECT_EQ(engine::Random::Range(0, 1'000'000), firstDraw);
}

}  // namespace
