// Transform tweens driven by the main loop: targets, links and time scale.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform_tweens.h"
#include "support/app_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
namespace tt = engine::TransformTweens;

class TransformTweenLoop : public testing_support::AppFixture {};

TEST_F(TransformTweenLoop, MoveReachesItsEndOnTheSimulatedClockUnderItsParent) {
    auto& parent = GameObject::Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    auto& g = GameObject::Create("g", &parent.transform());
    // Move takes a world position. The parent stands at x = 10, so g starts there too; halfway it
    // is at 10 + (12 - 10) * 0.5 = 11, and at the end its local x is 12 - 10 = 2.
    tt::Move(g.transform(), {12, 4, 0}, 1.0f).SetEase(engine::Ease::Linear);
    RunFor(0.5f);
    EXPECT_NEAR(g.transform().position().x, 11.0f, 1e-3);
    EXPECT_NEAR(g.transform().position().y, 2.0f, 1e-3);
    // 1.1 s in all, past the 1 s duration, so the exact comparisons below need the tween to stop
    // on its end.
    RunFor(0.6f);
    EXPECT_EQ(g.transform().position(), (Vec3{12, 4, 0}));
    EXPECT_EQ(g.transform().localPosition(), (Vec3{2, 4, 0}));
}

TEST_F(TransformTweenLoop, KillByTransformTargetAndDeathOfTheObjectStopTweens) {
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    bool aDone = false, bDone = false;
    tt::Scale(a.transform(), 2.0f, 1.0f).OnComplete([&] { aDone = true; });
    auto bt = tt::Rotate(b.transform(), 90, 1.0f).OnComplete([&] { bDone = true; });
    RunFor(0.25f);
    // Completing jumps to the end value and calls OnComplete inside this call, with no frame in
    // between. The count is 1 because b's tween has another target.
    EXPECT_EQ(engine::Tweens::KillTarget(&a.transform(), /*complete=*/true), 1);
    EXPECT_TRUE(aDone);
    EXPECT_EQ(a.transform().localScale(), (Vec3{2, 2, 2}));
    engine::Destroy(&b);
    RunFor(1.0f);
    EXPECT_FALSE(bt.IsActive());
    EXPECT_FALSE(bDone);  // a linked tween dies silently with its object
}

TEST_F(TransformTweenLoop, UnscaledTweenRunsWhileTheGameIsPaused) {
    auto& g = GameObject::Create("g");
    tt::MoveLocal(g.transform(), {0, 5, 0}, 0.5f);
    auto& h = GameObject::Create("h");
    // SetUpdate(true) puts this tween on the unscaled clock; g's stays on the scaled one, which
    // stands still at scale 0.
    tt::MoveLocal(h.transform(), {0, 5, 0}, 0.5f).SetUpdate(true);
    engine::Time::SetTimeScale(0);
    RunFor(1.0f);
    EXPECT_EQ(g.transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(h.transform().localPosition(), (Vec3{0, 5, 0}));
    engine::Time::SetTimeScale(1);
}

}  // namespace
