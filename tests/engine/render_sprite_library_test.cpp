// Sprites by name, the fallback picture for missing ones, and the dissolve.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/render/sprite.h"
#include "support/app_fixture.h"

namespace {

using engine::Image;
using engine::SpriteLibrary;

// Every pixel is opaque, so a picture made here starts with a cleared share of 0.
Image Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Image image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, 255});
    return image;
}

// Starts at byte 3, the first pixel's alpha, and steps a pixel at a time. Pixels that are merely
// faint do not count, and the image must not be empty because the count is divided by its area.
double ClearedShare(const Image& image) {
    int cleared = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4) cleared += image.rgba[i] == 0;
    return static_cast<double>(cleared) / (image.width * image.height);
}

// The library is shared by the whole process, so pictures, loader and search path are reset after
// each test to keep them from leaking into the next. The log capture is a member and therefore
// already listens when SetUp runs.
class SpriteLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { lib.Clear(); }
    void TearDown() override {
        lib.Clear();
        // The loaders below capture locals of their test by reference; left installed, one would
        // refer to variables that no longer exist.
        lib.SetImageLoader(nullptr);
        lib.SetSearchPath("");
    }
    SpriteLibrary& lib = SpriteLibrary::Instance();
    engine::LogCapture log;
};

// Get answers a missing name with one shared fallback sprite and warns once per name, not once per
// call. Find and Has still report the name as absent, so a caller can tell a fallback from a real
// sprite.
TEST_F(SpriteLibraryTest, MissingSpriteWarnsOnceAndShowsTheCheckerFallback) {
    const engine::Sprite* a = lib.Get("ghost");
    const engine::Sprite* again = lib.Get("ghost");
    const engine::Sprite* other = lib.Get("phantom");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, lib.Fallback());
    EXPECT_EQ(again, a);
    EXPECT_EQ(other, a);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Sprite not found: ghost"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Sprite not found: phantom"), 1);
    EXPECT_EQ(lib.Find("ghost"), nullptr);
    EXPECT_FALSE(lib.Has("phantom"));

    // Visible: magenta and grey cells, fully opaque.
    const Image& pic = lib.TextureImage(a->texture);
    ASSERT_FALSE(pic.empty());
    bool magenta = false, grey = false;
    for (size_t i = 0; i < pic.rgba.size(); i += 4) {
        EXPECT_EQ(pic.rgba[i + 3], 255);
        // Magenta is 255, 0, 255. Grey means three equal channels, which magenta cannot meet, so
        // the two flags need two different kinds of cell.
        magenta |= pic.rgba[i] == 255 && pic.rgba[i + 1] == 0 && pic.rgba[i + 2] == 255;
        grey |= pic.rgba[i] == pic.rgba[i + 1] && pic.rgba[i + 1] == pic.rgba[i + 2];
    }
    EXPECT_TRUE(magenta && grey);
}

TEST_F(SpriteLibraryTest, LoadsFromTheSearchPathOnceOnFirstUse) {
    // Records each path the loader is given, which shows both how paths are built from folder and
    // name and how often the loader runs.
    std::vector<std::string> asked;
    lib.SetSearchPath("/art/sprites");
    lib.SetImageLoader([&](const std::string& path) -> std::optional<Image> {
        asked.push_back(path);
        if (path == "/art/sprites/hero.png") return Solid(40, 80, 1, 2, 3);
        return std::nullopt;
    });
    const engine::Sprite* hero = lib.Get("hero");
    ASSERT_NE(hero, lib.Fallback());
    EXPECT_EQ(hero->name, "hero");
    // 40 by 80 pixels become 0.4 by 0.8 units, so a picture loaded by name has 100 pixels to the
    // unit.
    EXPECT_FLOAT_EQ(hero->worldSize().x, 0.4f);
    EXPECT_FLOAT_EQ(hero->worldSize().y, 0.8f);
    EXPECT_EQ(lib.Get("hero"), hero);
    EXPECT_EQ(lib.Find("hero"), hero);
    EXPECT_EQ(lib.Get("villain"), lib.Fallback());
    // A failed load is remembered as well: this second request must not add another villain.png to
    // the paths asked for.
    lib.Get("villain");
    EXPECT_EQ(asked,
              (std::vector<std::string>{"/art/sprites/hero.png", "/art/sprites/villain.png"}));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "hero"), 0);
}

TEST_F(SpriteLibraryTest, PicturesDecodedAheadAreTakenOnceAndTheRestLoadAsBefore) {
    // Atomic because pictures asked for ahead may be decoded on other threads.
    std::atomic<int> decodes{0};
    lib.SetSearchPath("/art");
    lib.SetImageLoader([&](const std::string& path) -> std::optional<Image> {
        ++decodes;
        if (path == "/art/hero.png") return Solid(40, 80, 1, 2, 3);
        if (path == "/art/coin.png") return Solid(8, 8, 4, 5, 6);
        return std::nullopt;
    });
    lib.Prefetch({"hero", "ghost"});
    const engine::Sprite* hero = lib.Get("hero");
    ASSERT_NE(hero, lib.Fallback());
    EXPECT_FLOAT_EQ(hero->worldSize().y, 0.8f);
    EXPECT_EQ(lib.TextureImage(hero->texture).rgba[0], 1);
    // One missing ahead is missing as ever: the fallback and one warning.
    EXPECT_EQ(lib.Get("ghost"), lib.Fallback());
    EXPECT_EQ(lib.Get("ghost"), lib.Fallback());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "ghost"), 1);
    EXPECT_NE(lib.Get("coin"), lib.Fallback());  // not asked ahead: decoded here
    EXPECT_EQ(lib.Get("hero"), hero);
    // hero and ghost were decoded ahead and coin on request, which makes 3. A repeated Get, even
    // of the missing ghost, decodes nothing.
    EXPECT_EQ(decodes.load(), 3);  // each once
}

// A small picture asked ahead is there while a large one is still decoding.
TEST_F(SpriteLibraryTest, APictureDecodedAheadWaitsOnlyForItself) {
    // Holds the backdrop's decoding until set_value, so coin is requested while the larger picture
    // is certainly unfinished.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> slowTimedOut{false};
    lib.SetSearchPath("/art");
    lib.SetImageLoader([&](const std::string& path) -> std::optional<Image> {
        if (path == "/art/backdrop.png") {
            // Bounded, so a library that waits for every picture fails the
            // test instead of hanging it.
            if (released.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
                slowTimedOut = true;
            return Solid(64, 32, 7, 7, 7);
        }
        return Solid(8, 8, 4, 5, 6);
    });
    lib.Prefetch({"backdrop", "coin"});
    EXPECT_NE(lib.Get("coin"), lib.Fallback());
    release.set_value();
    // If Get("coin") had waited for the backdrop too, the loader would have run into its 5 second
    // limit before the release and set this flag.
    EXPECT_FALSE(slowTimedOut.load());
    const engine::Sprite* backdrop = lib.Get("backdrop");
    ASSERT_NE(backdrop, lib.Fallback());
    EXPECT_FLOAT_EQ(backdrop->source.w, 64);
}

// The start of a PNG file: what its header says of the picture's size.
void WritePngHeader(const std::filesystem::path& file, std::uint32_t w, std::uint32_t h) {
    std::ofstream out(file, std::ios::binary);
    // The PNG signature, then the length (13) and type of the IHDR chunk. Width and height come
    // next, and the file stops there: the pixels in these tests come from the loader, not from the
    // file.
    const unsigned char head[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                    0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) out.put(static_cast<char>(v >> shift & 0xFF));
}

// A picture decoded ahead whose file gives its size is there at once, for the
// layout; only reading its pixels waits. One whose pixels break the header's
// promise shows nothing.
TEST_F(SpriteLibraryTest, APictureDecodedAheadHasItsSizeAtOnceAndItsPixelsWhenRead) {
    testing_support::TempDir folder;
    WritePngHeader(folder.path() / "backdrop.png", 64, 32);
    WritePngHeader(folder.path() / "liar.png", 10, 10);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    lib.SetSearchPath(folder.path().string());
    lib.SetImageLoader([&](const std::string& path) -> std::optional<Image> {
        // Its header promises 10 x 10 but the loader delivers 12 x 10, so the size handed out for
        // layout would be wrong for these pixels.
        if (path.ends_with("liar.png")) return Solid(12, 10, 1, 1, 1);
        // Keeps the backdrop's pixels back until the release, so the size and pending checks below
        // run while they are still missing. The wait is bounded so that a Get that needs the
        // pixels cannot hang the test.
        released.wait_for(std::chrono::seconds(5));
        return Solid(64, 32, 7, 8, 9);
    });
    lib.Prefetch({"backdrop", "liar"});
    const engine::Sprite* backdrop = lib.Get("backdrop");
    ASSERT_NE(backdrop, lib.Fallback());
    EXPECT_FLOAT_EQ(backdrop->source.w, 64);
    EXPECT_FLOAT_EQ(backdrop->source.h, 32);
    EXPECT_TRUE(lib.TexturePending(backdrop->texture));
    EXPECT_TRUE(lib.AnyPending());
    release.set_value();
    // Reading the picture waits for the decoding to finish; its blue byte, 9, comes from the
    // loader. After that the texture is no longer pending.
    EXPECT_EQ(lib.TextureImage(backdrop->texture).rgba[2], 9);
    EXPECT_FALSE(lib.TexturePending(backdrop->texture));

    const engine::Sprite* liar = lib.Get("liar");
    // The sprite exists, since its header could be read, but its pixels were rejected. A rejected
    // picture counts as finished, so it does not keep AnyPending true.
    EXPECT_FALSE(lib.TextureReadable(liar->texture));
    EXPECT_FALSE(lib.AnyPending());
}

// Code may hold on to the Sprite pointer across a replacement. The pointer stays the same while
// its picture and size change, and the version is how users of the texture learn that their copy
// is stale.
TEST_F(SpriteLibraryTest, ReplacingAPictureKeepsTheSpriteAndChangesTheVersion) {
    const engine::Sprite* s = lib.Add("badge", Solid(4, 4, 255, 0, 0));
    int version = lib.TextureVersion(s->texture);
    // The last argument sets 50 pixels to the unit, so the 6 pixel height becomes 6 / 50 = 0.12
    // units.
    const engine::Sprite* replaced = lib.Add("badge", Solid(2, 6, 0, 255, 0), 50);
    EXPECT_EQ(replaced, s);
    EXPECT_NE(lib.TextureVersion(s->texture), version);
    EXPECT_EQ(lib.TextureImage(s->texture).rgba[1], 255);
    EXPECT_FLOAT_EQ(s->worldSize().y, 6.0f / 50);
}

TEST_F(SpriteLibraryTest, DissolveClearsMoreAsTheAmountRisesWithAWarmRim) {
    const Image original = Solid(64, 48, 40, 80, 200);
    int base = lib.Add("card", original)->texture;

    // An amount of 0 returns the base texture itself, not a copy, while 1 clears every pixel.
    EXPECT_EQ(lib.Dissolved(base, 0), base);  // untouched
    const Image& gone = lib.TextureImage(lib.Dissolved(base, 1));
    EXPECT_EQ(ClearedShare(gone), 1.0);

    double previous = 0;
    for (float amount : {0.25f, 0.5f, 0.75f}) {
        const Image& d = lib.TextureImage(lib.Dissolved(base, amount));
        double share = ClearedShare(d);
        EXPECT_GT(share, previous) << amount;
        // The pattern need not clear the exact share, so 0.15 either way is allowed: 0.25 may
        // clear 10 to 40 percent. The check above still demands a strict rise from step to step.
        EXPECT_NEAR(share, amount, 0.15) << amount;
        previous = share;
    }

    // Just above the cleared pixels the picture glows: redder than it was.
    const Image& half = lib.TextureImage(lib.Dissolved(base, 0.5f));
    int glowing = 0, kept = 0;
    // The original has red 40 and blue 200, so red above both 150 and blue can come only from the
    // rim. Cleared pixels are skipped because their colour is not seen. More untouched pixels than
    // glowing ones means the rim stays narrow.
    for (size_t i = 0; i < half.rgba.size(); i += 4) {
        if (half.rgba[i + 3] == 0) continue;
        if (half.rgba[i] > 150 && half.rgba[i] > half.rgba[i + 2]) ++glowing;
        if (half.rgba[i] == 40 && half.rgba[i + 2] == 200) ++kept;
    }
    EXPECT_GT(glowing, 0);
    EXPECT_GT(kept, glowing);
}

TEST_F(SpriteLibraryTest, DissolveIsCachedPerStepAndFollowsThePicture) {
    int base = lib.Add("card", Solid(32, 32, 10, 10, 10))->texture;
    int half = lib.Dissolved(base, 0.5f);
    // 0.5 * 32 is 16 and 0.505 * 32 is 16.16, both step 16, while 0.6 * 32 is 19.2 and gets a
    // texture of its own.
    EXPECT_EQ(lib.Dissolved(base, 0.505f), half);  // same 1/32 step
    EXPECT_NE(lib.Dissolved(base, 0.6f), half);
    int version = lib.TextureVersion(half);
    EXPECT_EQ(lib.Dissolved(base, 0.5f), half);
    EXPECT_EQ(lib.TextureVersion(half), version);  // not redone

    lib.Add("card", Solid(32, 32, 0, 250, 0));
    // The dissolved texture keeps its number when the base picture changes, so draws that refer to
    // it stay valid. Its new version shows that it was made again.
    EXPECT_EQ(lib.Dissolved(base, 0.5f), half);
    EXPECT_NE(lib.TextureVersion(half), version);
    const Image& redone = lib.TextureImage(half);
    bool green = false;
    // Green was 10 in the first picture and is 250 in the second, so one such pixel proves that
    // the new picture was the source.
    for (size_t i = 0; i < redone.rgba.size(); i += 4) green |= redone.rgba[i + 1] == 250;
    EXPECT_TRUE(green);
}

}  // namespace
