// Sliders follow the pointer along their track and show their value.
#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "ui_fixture.h"

namespace {

using engine::RectTransform;
using engine::Slider;

class UiSlider : public ui_test::UiFixture {};

TEST_F(UiSlider, PressAndDragSetTheValueUnderThePointer) {
    auto& canvas = MakeCanvas();
    // A 400x20 track from x 760 to 1160 at the screen's middle.
    auto& track = Element("slider", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 20});
    track.gameObject().AddComponent<engine::UiImage>();
    Slider& slider = track.gameObject().AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 100;
    auto& fill = Element("fill", track, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    fill.gameObject().AddComponent<engine::UiImage>();
    auto& handle = Element("handle", track, {0, 0}, {0.5f, 0.5f}, {0, 0}, {10, 0});
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    std::vector<float> reported;
    slider.onValueChanged.AddListener([&reported](float v) { reported.push_back(v); });
    RunFrames(1);

    Click({860, 540});  // a quarter of the way
    EXPECT_NEAR(slider.value(), 25, 1e-3f);
    Drag({860, 540}, {1060, 545});
    EXPECT_NEAR(slider.value(), 75, 1e-3f);
    EXPECT_NEAR(slider.normalizedValue(), 0.75f, 1e-5f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 75, 1e-3f);
    // The fill covers the track up to the value, the handle sits on it.
    RunFrames(1);
    ui_test::ExpectRect(fill.GetScreenRect(), {760, 530, 300, 20});
    ui_test::ExpectRect(handle.GetScreenRect(), {1060 - 5, 530, 10, 20});

    Drag({1060, 540}, {2000, 540});  // past the end
    EXPECT_EQ(slider.value(), 100);

    slider.wholeNumbers = true;
    Click({763, 540});  // 0.75 of a step
    EXPECT_EQ(slider.value(), 1);

    slider.interactable = false;
    size_t count = reported.size();
    Drag({860, 540}, {1060, 540});
    EXPECT_EQ(slider.value(), 1);
    EXPECT_EQ(reported.size(), count);

    slider.SetValue(-5);  // clamped, reported
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(reported.back(), 0);
}

}  // namespace
