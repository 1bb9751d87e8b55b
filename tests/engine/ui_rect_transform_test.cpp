// Where elements land on screen: anchors, pivot and anchored position through
// the canvas scaler, and screen points tested against elements.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/tween.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"
#include "support/main_camera.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Screen;
using engine::Vec2;
using ui_test::ExpectRect;

class UiRectTransform : public ui_test::UiFixture {};

TEST_F(UiRectTransform, AnchorsPivotAndPositionScaleWithTheWindow) {
    auto& canvas = MakeCanvas();
    auto& centred = Element("centred", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100});
    auto& corner = Element("corner", canvas, {1, 1}, {1, 1}, {-10, -10}, {100, 40});
    auto& stretched = Element("stretched", canvas, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    stretched.anchorMax = {1, 1};
    stretched.SetOffsetMin({10, 20});
    stretched.SetOffsetMax({-30, -40});
    // A child of the corner panel, at its lower-left corner.
    auto& child = Element("child", corner, {0, 0}, {0, 0}, {5, 5}, {20, 10});

    struct Case {
        int w, h;
        float scale;
    };
    // 1280x720 is the reference shape, two thirds as big; 2560x1080 is wider
    // than the reference, and the scale lies half way in log space between
    // matching the width (4/3) and matching the height (1).
    for (Case c : {Case{1920, 1080, 1}, Case{1280, 720, 2.0f / 3.0f},
                   Case{2560, 1080, std::sqrt(4.0f / 3.0f)}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        float s = c.scale, W = static_cast<float>(c.w), H = static_cast<float>(c.h);
        EXPECT_NEAR(canvas.scaleFactor(), s, 1e-4f);
        // Centre moved by (100, 50), then half the size back to the corner.
        ExpectRect(centred.GetScreenRect(), {W / 2, H / 2, 200 * s, 100 * s});
        ExpectRect(corner.GetScreenRect(), {W - 110 * s, H - 50 * s, 100 * s, 40 * s});
        ExpectRect(stretched.GetScreenRect(), {10 * s, 20 * s, W - 40 * s, H - 60 * s});
        ExpectRect(child.GetScreenRect(), {W - 105 * s, H - 45 * s, 20 * s, 10 * s});
    }
}

TEST_F(UiRectTransform, AnchoredPositionHoldsWhenTheParentResizesAndFollowsTheTransform) {
    auto& canvas = MakeCanvas();
    auto& panel = Element("panel", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 200});
    // Pinned 20 units inside the panel's right edge, vertically centred.
    auto& badge = Element("badge", panel, {1, 0.5f}, {0.5f, 0.5f}, {-20, 0}, {10, 10});
    ExpectRect(badge.GetScreenRect(), {960 + 380 - 5, 540 + 100 - 5, 10, 10});

    panel.sizeDelta = {600, 100};
    ExpectRect(badge.GetScreenRect(), {960 + 580 - 5, 540 + 50 - 5, 10, 10});
    EXPECT_EQ(badge.anchoredPosition(), (Vec2{-20, 0}));

    // Moving the object itself (as a tween of its Transform does) moves the
    // anchored position by as much.
    engine::Vec3 p = badge.transform().position();
    badge.transform().SetPosition({p.x - 100, p.y + 30, 0});
    EXPECT_NEAR(badge.anchoredPosition().x, -120, 1e-3f);
    EXPECT_NEAR(badge.anchoredPosition().y, 30, 1e-3f);
    panel.sizeDelta = {400, 200};
    ExpectRect(badge.GetScreenRect(), {960 + 280 - 5, 540 + 100 + 30 - 5, 10, 10});
}

TEST_F(UiRectTransform, ScreenPointsAgainstOverlayAndWorldSpaceElements) {
    Screen::SetSize(1280, 720);
    auto& canvas = MakeCanvas();
    // 300x100 units at the canvas centre, turned upside down by a scale of -1
    // on y: the local point of a screen point is mirrored too.
    auto& box = Element("box", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100});
    box.transform().SetLocalScale({1, -1, 1});
    float s = 2.0f / 3.0f;
    Vec2 local;
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        box, {640 + 30 * s, 360 + 20 * s}, nullptr, local));
    EXPECT_NEAR(local.x, 30, 1e-3f);
    EXPECT_NEAR(local.y, -20, 1e-3f);
    EXPECT_TRUE(
        engine::RectTransformUtility::RectangleContainsScreenPoint(box, {640 + 149 * s, 360}));
    EXPECT_FALSE(
        engine::RectTransformUtility::RectangleContainsScreenPoint(box, {640 + 151 * s, 360}));

    // A world-space canvas two by one world units at (2, 1), seen by a camera
    // of size 5 at the origin: 72 pixels per unit.
    testing_support::AddMainCamera(5);
    auto& world = MakeCanvas("World");
    world.renderMode = engine::Canvas::RenderMode::WorldSpace;
    world.transform().SetPosition({2, 1, 0});
    world.transform().SetLocalScale({0.01f, 0.01f, 1});
    world.rectTransform().sizeDelta = {200, 100};
    auto& label = Element("label", world, {0, 1}, {0, 1}, {0, 0}, {50, 20});
    ExpectRect(world.rectTransform().GetScreenRect(), {640 + 72, 360 + 36, 144, 72});
    ExpectRect(label.GetScreenRect(), {640 + 72, 360 + 108 - 14.4f, 36, 14.4f});
    EXPECT_TRUE(
        engine::RectTransformUtility::RectangleContainsScreenPoint(label, {640 + 80, 360 + 100}));
    EXPECT_FALSE(
        engine::RectTransformUtility::RectangleContainsScreenPoint(label, {640 + 80, 360 + 90}));
}

}  // namespace

namespace {

TEST_F(UiRectTransform, AnchoredPositionTweenMovesTheElementUntilKilledByItsTransform) {
    auto& canvas = MakeCanvas();
    auto& panel = Element("panel", canvas, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    engine::Tween t = engine::UiTweens::AnchorPos(panel, {200, 100}, 1);
    t.SetEase(engine::Ease::Linear);
    RunFor(0.5f);
    EXPECT_NEAR(panel.anchoredPosition().x, 100, 1);
    EXPECT_NEAR(panel.GetScreenRect().x, panel.anchoredPosition().x, 1e-3f);
    EXPECT_EQ(engine::Tweens::KillTarget(&panel.transform()), 1);
    Vec2 stopped = panel.anchoredPosition();
    RunFor(1);
    EXPECT_EQ(panel.anchoredPosition(), stopped);
    EXPECT_FALSE(t.IsActive());
}

// A rect moved out of a nested panel to the canvas root: with the world
// position kept it stays where it was, and a place given right after the move
// is where the frames after leave it; by default the anchored position goes with it.
TEST_F(UiRectTransform, ReparentedRectKeepsItsScreenPlaceThroughTheFramesAfter) {
    struct Case {
        int w, h;
        Vec2 anchor, pivot;
    };
    for (Case c : {Case{1920, 1080, {0.5f, 0.5f}, {0.5f, 0.5f}}, Case{1280, 720, {0, 1}, {0, 1}},
                   Case{1024, 768, {1, 0}, {0.5f, 0.5f}}, Case{2560, 1080, {0.2f, 0.7f}, {1, 0}}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        auto& canvas = MakeCanvas();
        auto& panel = Element("panel", canvas, {0, 0}, {0, 0}, {300, 200}, {400, 300});
        auto& inner = Element("inner", panel, {1, 1}, {1, 1}, {-20, -30}, {200, 100});
        auto& stays = Element("stays", inner, c.anchor, c.pivot, {15, -25}, {60, 40});
        auto& placed = Element("placed", inner, c.anchor, c.pivot, {15, -25}, {60, 40});
        auto& carried = Element("carried", inner, c.anchor, c.pivot, {15, -25}, {60, 40});
        RunFrames(1);
        const Rect before = stays.GetScreenRect();

        stays.transform().SetParent(&canvas.transform(), /*worldPositionStays=*/true);
        placed.transform().SetParent(&canvas.transform());
        const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
        placed.transform().SetPosition({W / 2, H / 2, 0});
        carried.transform().SetParent(&canvas.transform());
        RunFrames(2);

        ExpectRect(stays.GetScreenRect(), before);
        const Rect p = placed.GetScreenRect();
        EXPECT_NEAR(p.x + p.w * c.pivot.x, W / 2, 0.01f);
        EXPECT_NEAR(p.y + p.h * c.pivot.y, H / 2, 0.01f);
        EXPECT_EQ(carried.anchoredPosition(), (Vec2{15, -25}));
        const float s = canvas.scaleFactor();
        const Rect r = carried.GetScreenRect();
        EXPECT_NEAR(r.x + r.w * c.pivot.x, W * c.anchor.x + 15 * s, 0.01f);
        EXPECT_NEAR(r.y + r.h * c.pivot.y, H * c.anchor.y - 25 * s, 0.01f);
        engine::Destroy(&canvas.gameObject());
        RunFrames(1);
    }
}

}  // namespace
