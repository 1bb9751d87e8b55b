// A headless screenshot of a small scene, read back from the PNG file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/render/font_metrics.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/sdl/screenshot.h"
#include "engine/sdl/sdl_font_metrics.h"
#include "engine/sdl/sdl_image_loader.h"
#include "support/app_fixture.h"
#include "support/main_camera.h"

namespace {

using engine::GameObject;

struct Rgb {
    int r, g, b;
};

// Pixel with rows from the top, as the file stores them.
Rgb At(const engine::Image& image, int x, int row) {
    const std::uint8_t* p = &image.rgba[static_cast<size_t>((row * image.width + x) * 4)];
    return {p[0], p[1], p[2]};
}

bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class ScreenshotTest : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Screen::SetSize(640, 360);
        engine::FontMetrics::Set(engine::SdlFontMetrics::Shared());
        engine::SpriteLibrary::Instance().Clear();
    }
    void TearDown() override {
        AppFixture::TearDown();
        engine::FontMetrics::Set(nullptr);
        engine::SpriteLibrary::Instance().Clear();
        engine::Screen::SetSize(1280, 720);
    }
    const Rgb background{26, 51, 102};  // the camera's (0.1, 0.2, 0.4)
};

TEST_F(ScreenshotTest, SpriteAndTextShowWhereTheCameraPutsThem) {
    // orthographicSize 5 on 360 rows: 36 pixels a unit, world (0, 0) at (320, 180).
    auto& camera = testing_support::AddMainCamera(5);
    camera.backgroundColor = {0.1f, 0.2f, 0.4f, 1};

    engine::Image red;
    red.width = red.height = 100;
    for (int i = 0; i < 100 * 100; ++i) red.rgba.insert(red.rgba.end(), {230, 20, 20, 255});
    engine::SpriteLibrary::Instance().Add("red_block", red);
    // Upper left: centre at (104, 252) from the bottom, row 108 from the top.
    auto& block = GameObject::Create("block");
    block.transform().SetPosition({-6, 2, 0});
    block.transform().SetLocalScale({2, 2, 1});
    block.AddComponent<engine::SpriteRenderer>().spriteName = "red_block";

    // Lower right: centred on (428, 108) from the bottom, row 252 from the top.
    auto& label = GameObject::Create("label");
    label.transform().SetPosition({3, -2, 0});
    auto& text = label.AddComponent<engine::TextRenderer>();
    text.text = "Hello";
    text.fontSize = 1;
    RunFrames(1);

    testing_support::TempDir dir;
    std::string path = (dir.path() / "shot.png").string();
    ASSERT_TRUE(engine::Screenshot(path));
    std::optional<engine::Image> shot = engine::SdlImageLoader{}(path);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 640);
    ASSERT_EQ(shot->height, 360);

    EXPECT_TRUE(Near(At(*shot, 104, 108), {230, 20, 20}));
    EXPECT_TRUE(Near(At(*shot, 104 - 30, 108 + 30), {230, 20, 20}));
    EXPECT_TRUE(Near(At(*shot, 104 - 40, 108), background));  // just past its edge
    EXPECT_TRUE(Near(At(*shot, 104, 252), background));       // where an unflipped y would put it
    EXPECT_TRUE(Near(At(*shot, 10, 350), background));
    EXPECT_TRUE(Near(At(*shot, 630, 10), background));

    // The text: light pixels inside its box, none in its mirror image.
    auto lightIn = [&](int x0, int x1, int row0, int row1) {
        int n = 0;
        for (int row = row0; row < row1; ++row)
            for (int x = x0; x < x1; ++x) {
                Rgb p = At(*shot, x, row);
                n += p.r > 180 && p.g > 180 && p.b > 180;
            }
        return n;
    };
    EXPECT_GT(lightIn(428 - 60, 428 + 60, 252 - 20, 252 + 20), 100);
    EXPECT_EQ(lightIn(428 - 60, 428 + 60, 108 - 20, 108 + 20), 0);
}

TEST_F(ScreenshotTest, UnwritablePathFailsWithAnError) {
    EXPECT_FALSE(engine::Screenshot("/nonexistent-folder/for/sure/shot.png"));
    EXPECT_GE(log.CountContaining(engine::LogLevel::Error, "Screenshot could not be written"), 1);
}

}  // namespace
