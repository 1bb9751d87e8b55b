// The map camera's sideways drag: it follows the pointer, stops at its
// limits, ignores presses on the interface and ends at any release.
#include "ui/camera_pan_controller.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "scenes/ui_builder.h"
#include "support/app_fixture.h"
#include "support/main_camera.h"

namespace {

using engine::InputEvent;
using engine::Vec2;

class CameraPan : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        camera = &testing_support::AddMainCamera(5);
        pan = &camera->gameObject().AddComponent<CameraPanController>();
        RunFrames(1);
        unit = camera->WorldToScreenPoint({1, 0, 0}).x - camera->WorldToScreenPoint({0, 0, 0}).x;
    }
    float CameraX() const { return camera->transform().position().x; }
    void SetCameraX(float x) { camera->transform().SetPosition({x, 0, -10}); }

    // Pointer gestures one frame per step.
    void Press(Vec2 p, int button = 0) {
        platform.Queue({InputEvent::Type::Move, p}, 0);
        platform.Queue({InputEvent::Type::Button, p, button, true}, 1);
        RunFrames(2);
    }
    void MoveTo(Vec2 p, int steps = 6) {
        Vec2 from = engine::Input::mousePosition();
        for (int i = 1; i <= steps; ++i)
            platform.Queue({InputEvent::Type::Move, from + (p - from) * (float(i) / float(steps))},
                           static_cast<size_t>(i - 1));
        RunFrames(steps);
    }
    void Release(int button = 0) {
        platform.Queue({InputEvent::Type::Button, engine::Input::mousePosition(), button, false},
                       0);
        RunFrames(1);
    }
    // A UI element covering the left quarter of the screen.
    void AddPanelOnTheLeft() {
        auto& canvas = ui_builder::MakeCanvas("TestCanvas");
        ui_builder::Placement p;
        p.anchorMin = {0, 0};
        p.anchorMax = {0.25f, 1};
        p.size = {0, 0};
        ui_builder::MakeImage(canvas.transform(), "Panel", p, "", {0.2f, 0.2f, 0.2f, 1});
        RunFrames(1);
    }

    engine::Camera* camera = nullptr;
    CameraPanController* pan = nullptr;
    float unit = 0;
};

TEST_F(CameraPan, ADragMovesTheCameraAgainstThePointerWithEitherButton) {
    for (int button : {0, 2}) {
        SCOPED_TRACE("button " + std::to_string(button));
        SetCameraX(0);
        Press({640, 360}, button);
        MoveTo({640 + 2 * unit, 360});
        EXPECT_NEAR(CameraX(), -2, 1e-3);
        Release(button);
        // Moving without a button held pans nothing.
        MoveTo({640, 360});
        EXPECT_NEAR(CameraX(), -2, 1e-3);
    }
}

TEST_F(CameraPan, PastALimitTheCameraWaitsUntilThePointerIsBackWhereItStopped) {
    SetCameraX(9);
    Press({640, 360});
    MoveTo({640 - 3 * unit, 360});  // would put the camera at 12
    EXPECT_FLOAT_EQ(CameraX(), 10);
    MoveTo({640 - 2 * unit, 360});  // back one unit: still past the limit
    EXPECT_FLOAT_EQ(CameraX(), 10);
    MoveTo({640, 360});  // back where it started: the camera too
    EXPECT_NEAR(CameraX(), 9, 1e-3);
    MoveTo({640 + 30 * unit, 360});
    EXPECT_FLOAT_EQ(CameraX(), -10);
    Release();
}

TEST_F(CameraPan, APressOnTheInterfaceStartsNoDrag) {
    AddPanelOnTheLeft();
    SetCameraX(0);
    Press({100, 360});
    EXPECT_FALSE(pan->isDragging());
    MoveTo({900, 360});
    EXPECT_FLOAT_EQ(CameraX(), 0);
    Release();
}

TEST_F(CameraPan, AReleaseOverTheInterfaceEndsTheDrag) {
    AddPanelOnTheLeft();
    SetCameraX(0);
    Press({900, 360});
    MoveTo({100, 360});  // the last step lands on the panel: the camera waits there
    const float x = CameraX();
    Release();
    EXPECT_FALSE(pan->isDragging());
    // A press on the panel and a move out onto the map: the old drag must not
    // come back and drag the map along.
    Press({100, 360});
    MoveTo({1000, 360});
    EXPECT_FLOAT_EQ(CameraX(), x);
    Release();
}

TEST_F(CameraPan, AnOpenOverlayStartsNoDrag) {
    bool blocked = true;
    pan->inputBlocked = [&blocked] { return blocked; };
    SetCameraX(0);
    Press({640, 360});
    MoveTo({640 + 2 * unit, 360});
    EXPECT_FLOAT_EQ(CameraX(), 0);
    Release();
    blocked = false;
    Press({640, 360});
    MoveTo({640 + 2 * unit, 360});
    EXPECT_NEAR(CameraX(), -2, 1e-3);
    Release();
}

TEST_F(CameraPan, TheSquadCentreLiesFourUnitsAheadWithinTheLimits) {
    struct Case {
        float squadX, cameraX;
    };
    const Case cases[] = {{0, 4},     {9, 10},    {6, 10},  {5.5f, 9.5f},
                          {-20, -10}, {-14, -10}, {-13, -9}};
    for (const Case& c : cases) {
        SetCameraX(100);
        camera->transform().SetPosition({100, -1, -10});
        CameraPanController::CentreMainCameraOn(c.squadX);
        EXPECT_EQ(camera->transform().position(), (engine::Vec3{c.cameraX, -1, -10}))
            << "squad at " << c.squadX;
    }
}

}  // namespace
