// The SDL backend drawing a draw list onto a software surface.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/sdl/sdl_renderer.h"

namespace {

using engine::DrawList;
using engine::DrawQuad;

// Alpha is 255 throughout, so an untinted quad shows exactly these colour values and pixels can be
// compared without tolerance.
engine::Image Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    engine::Image image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, 255});
    return image;
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Draws into a surface in memory, so the tests can read back the pixels. Each test fills the list,
// calls Render, then checks both the pixels and the counters in lastStats, which describe the
// latest Draw. The SdlRenderer is built on sdl and lib, so both have to outlive it.
class SdlRendererTest : public ::testing::Test {
protected:
    static constexpr int kW = 200, kH = 100;
    void SetUp() override {
        lib.Clear();
        // RGBA32 means the bytes lie in the order R, G, B, A on either endianness, which is what
        // Pixel relies on.
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        renderer = std::make_unique<engine::SdlRenderer>(sdl, lib);
        list.clearColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        // Goes from user to used: our renderer first, then the SDL renderer it draws with, then
        // the surface that one draws into. The null checks cover a SetUp that stopped at a failed
        // assertion.
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        lib.Clear();
    }
    // Draws the list and reads the pixel at (x, y) with y from the bottom.
    void Render() {
        renderer->Draw(list);
        // SDL may queue draw commands; without the flush, surface->pixels could still hold the
        // picture from before this Draw.
        SDL_RenderFlush(sdl);
    }
    Rgb Pixel(int x, int y) const {
        // Surface rows run from the top, so y = 0 is row 99 and y = 99 is row 0. Rows are stepped
        // by pitch, as SDL may pad them beyond 4 * kW bytes. There is no range check: x must stay
        // below kW and y below kH.
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) +
                        (kH - 1 - y) * surface->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // The source rectangle fits the 4 x 4 pictures used in these tests. With texture -1 no picture
    // is used and the quad is filled with its colour.
    static DrawQuad Quad(int texture, engine::Rect dest, engine::Color color = {1, 1, 1, 1}) {
        DrawQuad q;
        q.texture = texture;
        q.source = {0, 0, 4, 4};
        q.dest = dest;
        q.color = color;
        return q;
    }

    engine::SpriteLibrary lib;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;
    DrawList list;
};

// Pixel checks run on both ways of sending upright quads.
class SdlRendererBothPaths : public SdlRendererTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // The base has to run first: it creates the renderer that the next line configures.
        SdlRendererTest::SetUp();
        renderer->SetBatchUprightQuads(GetParam());
    }
};
INSTANTIATE_TEST_SUITE_P(UprightQuads, SdlRendererBothPaths, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Batched" : "OneByOne"; });

// The list holds runs of 5 red, 3 blue, 2 plain and 1 red quad. The last red one comes after other
// textures, so it cannot join the first run without changing the drawing order.
TEST_P(SdlRendererBothPaths, QuadsOfOneTextureInARowGoOutTogether) {
    int red = lib.Add("red", Solid(4, 4, 255, 0, 0))->texture;
    int blue = lib.Add("blue", Solid(4, 4, 0, 0, 255))->texture;
    for (int i = 0; i < 5; ++i) list.Add(Quad(red, {10.0f * i, 0, 10, 10}));
    for (int i = 0; i < 3; ++i) list.Add(Quad(blue, {10.0f * i, 20, 10, 10}));
    list.Add(Quad(-1, {0, 40, 10, 10}, {0, 1, 0, 1}));
    list.Add(Quad(-1, {20, 40, 10, 10}, {0, 1, 0, 1}));
    list.Add(Quad(red, {0, 60, 10, 10}));
    Render();
    if (GetParam()) {
        // One call per run gives 4. Sent singly, the same list takes 5 + 3 + 2 + 1 = 11 draws.
        EXPECT_EQ(renderer->lastStats().geometryCalls, 4);
    } else {
        EXPECT_EQ(renderer->lastStats().singleDraws, 11);
    }
    // Two pictures, two uploads: the second red run reuses the texture sent for the first.
    EXPECT_EQ(renderer->lastStats().uploads, 2);
    // Each sample lies in a late quad of its run, such as x = 45 in the fifth red one (40 to 50),
    // so a run cut short would show. x = 15 falls in the gap between the two plain quads.
    EXPECT_EQ(Pixel(45, 5), (Rgb{255, 0, 0}));
    EXPECT_EQ(Pixel(25, 25), (Rgb{0, 0, 255}));
    EXPECT_EQ(Pixel(25, 45), (Rgb{0, 255, 0}));
    EXPECT_EQ(Pixel(15, 45), (Rgb{0, 0, 0}));
    EXPECT_EQ(Pixel(5, 65), (Rgb{255, 0, 0}));

    Render();
    EXPECT_EQ(renderer->lastStats().uploads, 0);  // already on the renderer
}

TEST_P(SdlRendererBothPaths, ChangedPictureIsUploadedAgain) {
    const engine::Sprite* s = lib.Add("swatch", Solid(4, 4, 255, 0, 0));
    list.Add(Quad(s->texture, {0, 0, 50, 50}));
    Render();
    EXPECT_EQ(Pixel(25, 25), (Rgb{255, 0, 0}));
    // Adding under the same name keeps the texture number, so the unchanged list now refers to the
    // new picture and the renderer has to notice the change by itself.
    lib.Add("swatch", Solid(4, 4, 0, 255, 0));
    Render();
    EXPECT_EQ(renderer->lastStats().uploads, 1);
    EXPECT_EQ(Pixel(25, 25), (Rgb{0, 255, 0}));
}

TEST_P(SdlRendererBothPaths, TintRotationFlipAndClipApply) {
    // Left half red, right half blue: a flip shows which way it faces.
    engine::Image split = Solid(4, 4, 255, 0, 0);
    // Columns 2 and 3 become blue: byte 0 of a pixel is its red, byte 2 its blue. Alpha stays 255.
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x) {
            split.rgba[(y * 4 + x) * 4] = 0;
            split.rgba[(y * 4 + x) * 4 + 2] = 255;
        }
    int tex = lib.Add("split", split)->texture;
    // Each texel is 10 pixels wide here. Unflipped, x = 5 would be red and x = 35 blue; the checks
    // below expect the reverse.
    DrawQuad flipped = Quad(tex, {0, 0, 40, 40});
    flipped.flipX = true;
    list.Add(flipped);
    list.Add(Quad(tex, {50, 0, 40, 40}, {1, 1, 1, 0.5f}));  // half seen over black
    // A wide bar turned a quarter about its centre (120, 50) stands upright.
    list.Add(Quad(-1, {100, 45, 40, 10}, {1, 1, 0, 1}));
    // Turned, the bar covers x 115 to 125 and y 30 to 70. So (120, 65) is lit although the flat
    // bar ended at y = 55, and (105, 50) is black although the flat bar covered it.
    std::get<DrawQuad>(list.commands.back().item).rotation = 90;
    // Only the lower half of this one is inside its clip.
    list.Add(Quad(-1, {160, 0, 30, 100}, {0, 1, 1, 1}), {true, {150, 0, 50, 50}});
    Render();

    EXPECT_EQ(Pixel(5, 20), (Rgb{0, 0, 255}));
    EXPECT_EQ(Pixel(35, 20), (Rgb{255, 0, 0}));
    Rgb dim = Pixel(55, 20);
    // Half of 255 over black is about 128. The sample at x = 55 lies in the red half of an
    // unflipped quad, so it has no blue.
    EXPECT_NEAR(dim.r, 128, 3);
    EXPECT_EQ(dim.b, 0);
    EXPECT_EQ(Pixel(120, 65), (Rgb{255, 255, 0}));
    EXPECT_EQ(Pixel(105, 50), (Rgb{0, 0, 0}));
    EXPECT_EQ(Pixel(175, 25), (Rgb{0, 255, 255}));
    EXPECT_EQ(Pixel(175, 75), (Rgb{0, 0, 0}));
}

// Checks the default, which is why it uses the plain fixture: the parameterised one overrides the
// setting in SetUp.
TEST_F(SdlRendererTest, SoftwareRendererSendsUprightQuadsOneByOne) {
    EXPECT_FALSE(renderer->batchUprightQuads());
}

// The width is centred on the path: a width of 10 along y = 50 covers y 45 to 55, so y = 53 is
// inside and y = 58 outside.
TEST_F(SdlRendererTest, ThickLinesCoverTheirWidth) {
    engine::DrawLine line;
    line.points = {{10, 50}, {150, 50}, {150, 90}};
    line.width = 10;
    line.color = {1, 0, 1, 1};
    list.Add(line);
    Render();
    EXPECT_EQ(Pixel(80, 50), (Rgb{255, 0, 255}));
    EXPECT_EQ(Pixel(80, 53), (Rgb{255, 0, 255}));
    EXPECT_EQ(Pixel(80, 58), (Rgb{0, 0, 0}));
    EXPECT_EQ(Pixel(153, 50), (Rgb{255, 0, 255}));  // the corner is filled
    EXPECT_EQ(Pixel(150, 80), (Rgb{255, 0, 255}));
}

// Both draws share text, font and size and differ in place and colour. One rendered picture has to
// serve both, so colour is applied when drawing and is no part of what makes a cached text
// distinct.
TEST_F(SdlRendererTest, TextRendersOnceAndTakesEachDrawsColour) {
    engine::DrawText white;
    white.text = "MM";
    white.font = engine::kFontBold;
    white.pixelSize = 30;
    white.position = {5, 40};
    engine::DrawText red = white;
    red.position = {105, 40};
    red.color = {1, 0, 0, 1};
    list.Add(white);
    list.Add(red);
    Render();
    ASSERT_EQ(renderer->lastStats().textDraws, 2);
    EXPECT_EQ(renderer->lastStats().textRenders, 1);
    EXPECT_EQ(renderer->cachedTextCount(), 1u);

    // The halves are split at x = 100, between the two texts starting at 5 and 105. Green in the
    // right half would mean that the red draw kept some white or that the white text ran over.
    int whiteInk = 0, redInk = 0, stray = 0;
    for (int y = 30; y < 80; ++y)
        for (int x = 0; x < kW; ++x) {
            Rgb p = Pixel(x, y);
            if (x < 100)
                whiteInk += p.r > 200 && p.g > 200 && p.b > 200;
            else
                redInk += p.r > 200 && p.g < 20 && p.b < 20;
            if (x >= 100) stray += p.g > 20;
        }
    EXPECT_GT(whiteInk, 100);
    EXPECT_GT(redInk, 100);
    EXPECT_EQ(stray, 0);
    // The baseline sits on y = 40: the letters stand above it.
    EXPECT_EQ(Pixel(8, 35), (Rgb{0, 0, 0}));

    Render();
    EXPECT_EQ(renderer->lastStats().textRenders, 0);
}

}  // namespace

namespace {

// A picture covering the whole output is scaled once and then copied as it is.
TEST_F(SdlRendererTest, BackdropIsScaledOnceUntilItsPictureOrPlacementChanges) {
    int sky = lib.Add("sky", Solid(4, 4, 200, 40, 80))->texture;
    // The picture spans x -10 to 210 and y -10 to 110, so it covers the 200 x 100 output with 10
    // pixels to spare on each side. The tint halves green, which turns 40 into 20 in the check
    // below.
    DrawQuad backdrop = Quad(sky, {-10, -10, kW + 20, kH + 20}, {1, 0.5f, 1, 1});
    list.Add(backdrop);
    list.Add(Quad(-1, {10, 10, 10, 10}, {0, 1, 0, 1}));  // drawn over it
    Render();
    EXPECT_EQ(renderer->lastStats().backdropRenders, 1);
    EXPECT_EQ(renderer->lastStats().backdropDraws, 1);
    EXPECT_EQ(Pixel(100, 50), (Rgb{200, 20, 80}));
    EXPECT_EQ(Pixel(15, 15), (Rgb{0, 255, 0}));

    // Nothing changed, so the scaled copy is reused. The green square must still lie on top, which
    // shows that the copy keeps its place in the drawing order.
    Render();
    EXPECT_EQ(renderer->lastStats().backdropRenders, 0);
    EXPECT_EQ(renderer->lastStats().backdropDraws, 1);
    EXPECT_EQ(Pixel(100, 50), (Rgb{200, 20, 80}));
    EXPECT_EQ(Pixel(15, 15), (Rgb{0, 255, 0}));

    // Its alpha is applied at drawing time: a fade needs no new scaling.
    std::get<DrawQuad>(list.commands[0].item).color.a = 0.5f;
    Render();
    EXPECT_EQ(renderer->lastStats().backdropRenders, 0);
    // Red 200 at half alpha over the black clear colour gives 100.
    EXPECT_NEAR(Pixel(100, 50).r, 100, 2);

    // Green goes from 0.5 back to 1. Unlike alpha, the colour part of the tint is held in the
    // scaled copy, so this needs a new one.
    std::get<DrawQuad>(list.commands[0].item).color = {1, 1, 1, 1};
    Render();
    EXPECT_EQ(renderer->lastStats().backdropRenders, 1);
    EXPECT_EQ(Pixel(100, 50), (Rgb{200, 40, 80}));

    // The list is the same as before; the replaced picture alone makes the scaled copy stale.
    lib.Add("sky", Solid(4, 4, 10, 20, 30));
    Render();
    EXPECT_EQ(renderer->lastStats().backdropRenders, 1);
    EXPECT_EQ(Pixel(100, 50), (Rgb{10, 20, 30}));

    // Short of the output on one side: an ordinary quad.
    std::get<DrawQuad>(list.commands[0].item).dest = {1, -10, kW + 20, kH + 20};
    Render();
    EXPECT_EQ(renderer->lastStats().backdropDraws, 0);
    EXPECT_EQ(Pixel(0, 50), (Rgb{0, 0, 0}));
    EXPECT_EQ(Pixel(100, 50), (Rgb{10, 20, 30}));
}

// A shaking camera moves the backdrop every frame: it is copied to each new
// place, never scaled again.
TEST_F(SdlRendererTest, BackdropIsScaledOnceAcrossAShake) {
    // Two colours give a seam whose position can be checked; a plain picture would look the same
    // wherever it was copied. The quad runs from -10 to 210, so the seam starts at x = 100.
    engine::Image halves = Solid(4, 4, 250, 0, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x) {
            std::uint8_t* p = &halves.rgba[static_cast<size_t>((y * 4 + x) * 4)];
            p[0] = 0, p[2] = 250;  // the right half blue
        }
    const int sky = lib.Add("sky", std::move(halves))->texture;
    list.Add(Quad(sky, {-10, -10, kW + 20, kH + 20}));
    Render();
    ASSERT_EQ(renderer->lastStats().backdropRenders, 1);
    // Red and blue texels are 55 pixels wide; their centres lie 27 pixels
    // either side of the seam, where filtering mixes them least.
    const int seam = kW / 2;
    EXPECT_LT(Pixel(seam - 27, 50).b, 25);
    EXPECT_GT(Pixel(seam + 27, 50).b, 225);

    int renders = 0;
    // Each offset stays under the 10 pixel margin, so the picture still covers the output and
    // still counts as a backdrop. At -7.4, for instance, its right edge is at 202.6.
    for (engine::Vec2 shake : {engine::Vec2{6, -4}, {-7.4f, 2.6f}, {3.2f, 9.5f}, {0, 0}}) {
        std::get<DrawQuad>(list.commands[0].item).dest = {-10 + shake.x, -10 + shake.y, kW + 20,
                                                         kH + 20};
        Render();
        renders += renderer->lastStats().backdropRenders;
        EXPECT_EQ(renderer->lastStats().backdropDraws, 1);
        // The copy lands on whole pixels, so the expected seam is rounded too: -7.4 becomes -7 and
        // puts it at x = 93.
        const int moved = seam + static_cast<int>(std::lround(shake.x));
        EXPECT_LT(Pixel(moved - 27, 50).b, 25) << shake.x;
        EXPECT_GT(Pixel(moved + 27, 50).b, 225) << shake.x;
    }
    EXPECT_EQ(renders, 0);
}

// A quad too small to cover the output is kept scaled by its drawn size. Moving it reuses that
// copy, while a new width needs another one.
TEST_F(SdlRendererTest, ScaledSpriteIsScaledOncePerDrawnSize) {
    int tile = lib.Add("tile", Solid(4, 4, 30, 60, 90))->texture;
    list.Add(Quad(tile, {20, 20, 40, 20}));
    Render();
    EXPECT_EQ(renderer->lastStats().sizedRenders, 1);
    EXPECT_EQ(Pixel(50, 30), (Rgb{30, 60, 90}));
    EXPECT_EQ(Pixel(65, 30), (Rgb{0, 0, 0}));

    std::get<DrawQuad>(list.commands[0].item).dest = {100, 20, 40, 20};  // moved: same size
    Render();
    EXPECT_EQ(renderer->lastStats().sizedRenders, 0);
    EXPECT_EQ(renderer->lastStats().sizedDraws, 1);
    EXPECT_EQ(Pixel(110, 30), (Rgb{30, 60, 90}));

    std::get<DrawQuad>(list.commands[0].item).dest = {100, 20, 60, 20};
    Render();
    EXPECT_EQ(renderer->lastStats().sizedRenders, 1);
    // x = 155 lies past the old right edge at 140 and inside the new one at 160, so the wider copy
    // is really what was drawn.
    EXPECT_EQ(Pixel(155, 30), (Rgb{30, 60, 90}));
}

// A window that changes size gets its backdrop scaled again for the new size.
TEST(SdlRendererWindow, BackdropIsScaledAgainForANewWindowSize) {
    // The dummy driver gives a real SDL window without a display, so the output size can change
    // during the test, which a fixed surface does not allow.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("backdrop", 0, 0, 200, 100, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    {
        // The inner block ends the SdlRenderer and the library before the SDL renderer and window
        // are destroyed below.
        engine::SpriteLibrary lib;
        int sky = lib.Add("sky", Solid(4, 4, 90, 90, 200))->texture;
        engine::SdlRenderer renderer(sdl, lib);
        // Checks the output size first, so a resize that did not take effect fails there and not
        // as a puzzling render count. Then it draws one quad filling the output exactly and
        // returns how many backdrops were scaled.
        auto frame = [&](int w, int h) {
            int ow = 0, oh = 0;
            SDL_GetRendererOutputSize(sdl, &ow, &oh);
            EXPECT_EQ(ow, w);
            EXPECT_EQ(oh, h);
            DrawList list;
            DrawQuad q;
            q.texture = sky;
            q.source = {0, 0, 4, 4};
            q.dest = {0, 0, static_cast<float>(w), static_cast<float>(h)};
            list.Add(q);
            renderer.Draw(list);
            return renderer.lastStats().backdropRenders;
        };
        EXPECT_EQ(frame(200, 100), 1);
        EXPECT_EQ(frame(200, 100), 0);
        SDL_SetWindowSize(window, 320, 160);
        // Lets SDL handle the resize before the next frame asks for the output size.
        SDL_PumpEvents();
        EXPECT_EQ(frame(320, 160), 1);
        EXPECT_EQ(frame(320, 160), 0);
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
