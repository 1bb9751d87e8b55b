// Procedural body motions: triggers move the body and bring it back to rest;
// the "Dead" flag tips it over for good.
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/screen_shake.h"
#include "support/app_fixture.h"
#include "support/main_camera.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class AnimatorMotions : public testing_support::AppFixture {
protected:
    // Each call makes a new object at {2, 1, 0}; because the resting place is not the origin, a
    // motion that ended at {0, 0, 0} would fail the checks.
    engine::Animator& Body() {
        auto& g = GameObject::Create("body");
        g.transform().SetLocalPosition({2, 1, 0});
        return g.AddComponent<engine::Animator>();
    }
};

TEST_F(AnimatorMotions, TriggersMoveTheBodyAndReturnItToRest) {
    for (const char* trigger : {"Attack", "Hurt", "Jump"}) {
        engine::Animator& a = Body();
        a.SetTrigger(trigger);
        // 0.1 s lands inside all three motions; the further 0.5 s brings the total to 0.6 s, by
        // which time each must have ended exactly where it began.
        RunFor(0.1f);
        EXPECT_NE(a.transform().localPosition(), (Vec3{2, 1, 0})) << trigger;
        RunFor(0.5f);
        EXPECT_EQ(a.transform().localPosition(), (Vec3{2, 1, 0})) << trigger;
        EXPECT_EQ(a.firedTriggers().back(), trigger);
    }
}

TEST_F(AnimatorMotions, DeadFlagTipsTheBodyOverAndStopsLaterMotions) {
    engine::Animator& a = Body();
    a.facing = -1;
    a.SetTrigger("Attack");
    // Set while the attack is still under way, so the position check below also covers a motion
    // cut short by the flag.
    a.SetBool("Dead", true);
    RunFor(1.0f);
    EXPECT_TRUE(a.GetBool("Dead"));
    EXPECT_FLOAT_EQ(a.transform().localRotation(), -80);
    EXPECT_EQ(a.transform().localPosition(), (Vec3{2, 1, 0}));
    // The trigger that moved a living body above must now leave the position alone.
    a.SetTrigger("Hurt");
    RunFor(0.05f);
    EXPECT_EQ(a.transform().localPosition(), (Vec3{2, 1, 0}));
}

TEST_F(AnimatorMotions, ScreenShakeMovesTheCameraAndSettlesBackAtRest) {
    auto& cam = testing_support::AddMainCamera(5).gameObject();
    engine::ScreenShakePlayer shake;
    shake.Play();
    shake.Play();  // a second shake finishes the first at rest before starting
    RunFor(0.1f);
    EXPECT_NE(cam.transform().localPosition(), (Vec3{0, 0, 0}));
    // 0.4 s after both calls the camera must be exactly at rest, with no offset left over from the
    // first shake.
    RunFor(0.3f);
    EXPECT_EQ(cam.transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(shake.playCount(), 2);
}

}  // namespace
