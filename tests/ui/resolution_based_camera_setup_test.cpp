// The camera fit by screen shape: tablets get size 8, long screens 7.25.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "support/app_fixture.h"
#include "ui/resolution_based_camera_setup.h"

namespace {

class CameraFit : public testing_support::AppFixture {
protected:
    // The screen size is global state. Without putting it back, later tests in the same process
    // would run at the last case's size.
    void TearDown() override {
        engine::Screen::SetSize(1280, 720);
        AppFixture::TearDown();
    }
};

TEST_F(CameraFit, ScreenShapeChoosesSizeAndPosition) {
    struct Case {
        int w, h;
        float size, y;
    };
    // The long side over the short one decides: 1280/800 = 1.6 still counts as a tablet, 1280/720
    // = 1.78 does not.
    const Case cases[] = {
        {1280, 720, 7.25f, -1.0f},  // 16:9 phone
        {720, 1280, 7.25f, -1.0f},  // the same screen upright
        {1280, 800, 8.0f, -0.5f},   // 16:10 is exactly the threshold: tablet
        {1024, 768, 8.0f, -0.5f},   // 4:3
        {2400, 1080, 7.25f, -1.0f},
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        auto& g = engine::GameObject::Create("cam");
        // All three axes start away from their expected values, so each must really be
        // overwritten.
        g.transform().SetLocalPosition({3, 4, 5});
        auto& cam = g.AddComponent<engine::Camera>();
        g.AddComponent<ResolutionBasedCameraSetup>();
        // Checked before any frame runs: adding the component is enough.
        EXPECT_FLOAT_EQ(cam.orthographicSize, c.size) << c.w << "x" << c.h;
        EXPECT_EQ(g.transform().localPosition(), (engine::Vec3{0, c.y, 0})) << c.w << "x" << c.h;
        engine::Destroy(&g);
        RunFrames(1);
    }
}

}  // namespace
