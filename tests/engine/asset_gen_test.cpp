// The generated sprites as the game loads them: every manifest entry is a PNG
// of its size, emoji come out in colour, and the drawn art carries its meaning
// (pips, card colours, bars that stretch cleanly).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/style.h"
#include "engine/sdl/sdl_image_loader.h"

namespace {

const std::string kSpriteDir = std::string(DICESQUAD_ASSET_DIR) + "/sprites/";
const std::string kManifest = std::string(DICESQUAD_CONTENT_DIR) + "/tools/asset_gen/manifest.json";

// The sprites are read as the game reads them, through the SDL image loader.
struct Picture {
    // Pixels lie row by row from the top, four bytes each. In a picture 128 wide, At(3, 2) points
    // at byte (2 * 128 + 3) * 4 = 1036. At checks no bounds, so callers must keep x and y inside
    // the picture.
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int y) const { return &rgba[(y * width + x) * 4]; }
};

// A file that cannot be read and a picture without pixels both come back as nullopt, so callers
// need one check before they use the result.
std::optional<Picture> Load(const std::string& name) {
    auto image = engine::SdlImageLoader{}(kSpriteDir + name + ".png");
    if (!image || image->empty()) return std::nullopt;
    return Picture{image->width, image->height, std::move(image->rgba)};
}

// The weights add up to 1, so white gives 1 and black 0. Alpha is ignored; callers that care about
// see-through pixels test it themselves.
float Luminance(const std::uint8_t* px) {
    return (0.299f * px[0] + 0.587f * px[1] + 0.114f * px[2]) / 255.0f;
}

// Hue in degrees, or -1 for a pixel too grey or too faint to have one.
float Hue(const std::uint8_t* px) {
    const float r = px[0] / 255.0f, g = px[1] / 255.0f, b = px[2] / 255.0f;
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
    // Besides sorting out greys, this keeps d above zero for the divisions below.
    if (px[3] < 128 || hi - lo < 0.25f) return -1;
    const float d = hi - lo;
    // hi is a copy of one of the channels, so the exact comparisons are sound. (255, 128, 0) gives
    // 0.502, or about 30 degrees; (255, 0, 128) gives -0.502, or -30, which the last line turns
    // into 330.
    float h = hi == r ? std::fmod((g - b) / d, 6.0f) : hi == g ? (b - r) / d + 2 : (r - g) / d + 4;
    h *= 60;
    return h < 0 ? h + 360 : h;
}

float HueDistance(float a, float b) {
    const float d = std::abs(a - b);
    // Hue is a circle, so the shorter way round counts: 350 and 10 differ by 340 one way and 20
    // the other, and the result is 20.
    return std::min(d, 360 - d);
}

// Connected blobs (4-neighbour) of opaque dark pixels, ignoring crumbs under 10 pixels.
int DarkBlobs(const Picture& p) {
    // One flag per pixel, set when the pixel is put on the stack and not when it is taken off, so
    // no pixel is stacked or counted twice.
    std::vector<char> seen(p.width * p.height, 0);
    // The alpha test comes first because a see-through pixel may well hold black colour values and
    // would otherwise count as dark.
    auto dark = [&](int x, int y) { return p.At(x, y)[3] > 128 && Luminance(p.At(x, y)) < 0.3f; };
    int blobs = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (seen[y * p.width + x] || !dark(x, y)) continue;
            int size = 0;
            // An explicit stack in place of recursion, so a large dark area cannot exhaust the
            // call stack.
            std::vector<std::pair<int, int>> stack{{x, y}};
            seen[y * p.width + x] = 1;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                ++size;
                const int next[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
                for (auto [nx, ny] : next) {
                    if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height) continue;
                    if (seen[ny * p.width + nx] || !dark(nx, ny)) continue;
                    seen[ny * p.width + nx] = 1;
                    stack.push_back({nx, ny});
                }
            }
            if (size >= 10) ++blobs;
        }
    }
    return blobs;
}

TEST(GeneratedSprites, EveryManifestEntryIsAPngOfItsSize) {
    std::ifstream file(kManifest);
    ASSERT_TRUE(file) << kManifest;
    const auto manifest = nlohmann::json::parse(file);
    ASSERT_GT(manifest["sprites"].size(), 100u);
    for (const auto& entry : manifest["sprites"]) {
        const std::string name = entry["name"];
        // "size" stands for both sides and falls back to 128; "width" and "height" each override
        // it alone. An entry with just a width of 200 must therefore be 200 by 128.
        const int size = entry.value("size", 128);
        const auto picture = Load(name);
        ASSERT_TRUE(picture) << name << " is missing or unreadable in " << kSpriteDir;
        EXPECT_EQ(picture->width, entry.value("width", size)) << name;
        EXPECT_EQ(picture->height, entry.value("height", size)) << name;
    }
}

// A grey or fallback rendering of the colour font would miss the glyph's hue.
TEST(GeneratedSprites, EmojiKeepTheirColours) {
    const struct {
        const char* name;
        float hue;
    } cases[] = {{"icon_health", 0}, {"icon_coin", 48}, {"enemy_3", 120}, {"squad_2", 230}};
    for (const auto& c : cases) {
        const auto picture = Load(c.name);
        ASSERT_TRUE(picture) << c.name;
        int coloured = 0, matching = 0;
        for (int i = 0; i < picture->width * picture->height; ++i) {
            const float hue = Hue(&picture->rgba[i * 4]);
            if (hue < 0) continue;
            ++coloured;
            if (HueDistance(hue, c.hue) < 40) ++matching;
        }
        // Over a tenth of all pixels must have a hue: for a 128 by 128 picture that is more than
        // 1638 of 16384. This also keeps the next check from passing on a handful of stray pixels.
        EXPECT_GT(coloured, picture->width * picture->height / 10) << c.name << " is grey";
        // A third is enough, since a glyph may carry other colours beside its main one.
        EXPECT_GT(matching, coloured / 3) << c.name << " lacks its main colour";
    }
}

TEST(GeneratedSprites, DiceShowTheirPips) {
    for (int face = 0; face <= 6; ++face) {
        // Face 0 is the blank die and must show no dark blob at all. Any other dark mark of ten
        // pixels or more, such as an outline, would be counted as a pip.
        const std::string name = face == 0 ? "dice_blank" : "dice_" + std::to_string(face);
        const auto picture = Load(name);
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(DarkBlobs(*picture), face) << name;
    }
}

// The title band of each card frame is nearest to its own palette colour.
TEST(GeneratedSprites, CardFramesFollowTheColourIndex) {
    for (int index = 0; index < 5; ++index) {
        const auto picture = Load("card_frame_" + std::to_string(index));
        ASSERT_TRUE(picture) << index;
        // Samples the middle column at row 50 of a picture 360 high, scaled to the real height: at
        // 720 high it reads row 100. The 360 here is a height, not an angle.
        const float hue = Hue(picture->At(picture->width / 2, 50 * picture->height / 360));
        ASSERT_GE(hue, 0) << "card_frame_" << index << " band is grey";
        int nearest = -1;
        float best = 1e9f;
        for (int other = 0; other < 5; ++other) {
            const auto& c = style::kCardColors[other];
            // The palette colour is turned into a pixel so that the same Hue function measures
            // both sides; alpha is 255 because Hue rejects faint pixels.
            const std::uint8_t px[4] = {static_cast<std::uint8_t>(c.r * 255),
                                        static_cast<std::uint8_t>(c.g * 255),
                                        static_cast<std::uint8_t>(c.b * 255), 255};
            const float d = HueDistance(hue, Hue(px));
            // Strictly less, so on a tie the lower index stays.
            if (d < best) best = d, nearest = other;
        }
        EXPECT_EQ(nearest, index) << "card_frame_" << index;
    }
}

// 9-slice stretching repeats the middle columns: they must all be alike.
TEST(GeneratedSprites, StretchableSpritesHaveUniformMiddles) {
    const struct {
        const char* name;
        int border;
    } cases[] = {{"button", static_cast<int>(style::kButtonSlice)},
                 {"button_pressed", static_cast<int>(style::kButtonSlice)},
                 {"panel", static_cast<int>(style::kPanelSlice)},
                 {"panel_light", static_cast<int>(style::kPanelSlice)},
                 {"bar_back", static_cast<int>(style::kBarSlice)},
                 {"bar_fill_health", static_cast<int>(style::kBarSlice)},
                 {"bar_fill_block", static_cast<int>(style::kBarSlice)},
                 {"slider_back", static_cast<int>(style::kBarSlice)},
                 {"slider_fill", static_cast<int>(style::kBarSlice)}};
    for (const auto& c : cases) {
        const auto picture = Load(c.name);
        ASSERT_TRUE(picture) << c.name;
        // At least one column must remain between the two borders, or there would be no middle to
        // stretch and nothing to compare.
        ASSERT_GT(picture->width, 2 * c.border) << c.name;
        int differing = 0;
        for (int y = 0; y < picture->height; ++y) {
            // Each row is compared with its own first middle column, so shading from top to bottom
            // is allowed and a change from left to right is not. With width 64 and border 20,
            // columns 21 to 43 are held against column 20.
            const std::uint8_t* reference = picture->At(c.border, y);
            for (int x = c.border + 1; x < picture->width - c.border; ++x) {
                const std::uint8_t* px = picture->At(x, y);
                // Adds one for each channel that is off by more than 2; the bytes are widened to
                // int before subtracting, so a negative difference does not wrap.
                for (int ch = 0; ch < 4; ++ch) differing += std::abs(px[ch] - reference[ch]) > 2;
            }
        }
        EXPECT_EQ(differing, 0) << c.name;
    }
}

}  // namespace

namespace {

// The desktop's icons are the app icon sprite at each size of the theme.
TEST(GeneratedSprites, DesktopIconsAreTheAppIconAtEveryThemeSize) {
    const auto sprite = Load("app_icon");
    ASSERT_TRUE(sprite);
    // parent_path() steps from the asset folder to its neighbour "icons". This relies on the macro
    // having no slash at its end, as then just the slash would be removed.
    const std::filesystem::path theme = std::filesystem::path(DICESQUAD_ASSET_DIR).parent_path() / "icons" / "hicolor";
    for (int size : {64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        const std::filesystem::path apps = theme / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        // Must stop the test here if it fails: the directory iterator below throws on a missing
        // folder.
        ASSERT_TRUE(std::filesystem::is_directory(apps)) << apps;
        int icons = 0;
        for (const auto& file : std::filesystem::directory_iterator(apps)) {
            ++icons;
            auto image = engine::SdlImageLoader{}(file.path().string());
            ASSERT_TRUE(image && !image->empty()) << file.path();
            EXPECT_EQ(image->width, size);
            EXPECT_EQ(image->height, size);
            // The same picture: the centre and an edge pixel match the sprite's.
            for (auto [fx, fy] : {std::pair{0.5f, 0.5f}, std::pair{0.2f, 0.5f}, std::pair{0.02f, 0.02f}}) {
                // Both pictures are sampled at the same fraction of their own size. For size 64
                // the centre is pixel (32, 32), byte (32 * 64 + 32) * 4 = 8320, and the corner
                // fraction 0.02 falls on pixel (1, 1).
                const std::uint8_t* icon = &image->rgba[(static_cast<int>(fy * size) * size + static_cast<int>(fx * size)) * 4];
                const std::uint8_t* big = sprite->At(static_cast<int>(fx * sprite->width), static_cast<int>(fy * sprite->height));
                // The wide tolerance leaves room for the blending that scaling does to single
                // pixels.
                for (int c = 0; c < 4; ++c) EXPECT_NEAR(icon[c], big[c], 40) << fx << "," << fy << " channel " << c;
            }
        }
        // A second file in the folder fails the test even if its picture is right.
        EXPECT_EQ(icons, 1);
    }
}

}  // namespace
