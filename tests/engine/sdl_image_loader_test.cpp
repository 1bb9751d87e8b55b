#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/sdl/sdl_image_loader.h"
#include "support/app_fixture.h"

namespace {

// The pixels SDL_image gives a file, converted to RGBA: what the game showed
// before it decoded PNGs itself.
std::vector<std::uint8_t> SurfacePixels(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        pixels.insert(pixels.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

struct PngKind {
    const char* name;
    int colourType;
    int bitDepth;
    bool interlaced;
};

// Writes a w x h picture of the kind with varied samples (and, for a palette,
// a tRNS chunk with partial alpha); level 0 stores the pixels uncompressed.
void WritePng(const std::filesystem::path& path, const PngKind& kind, int w, int h,
              int level = -1) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    if (level >= 0) png_set_compression_level(png, level);
    png_set_IHDR(png, info, w, h, kind.bitDepth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
        const png_color palette[4] = {{200, 10, 10}, {10, 200, 10}, {10, 10, 200}, {90, 90, 90}};
        const png_byte alpha[3] = {0, 128, 255};
        png_set_PLTE(png, info, palette, 4);
        png_set_tRNS(png, info, alpha, 3, nullptr);
    }
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<png_byte> row(rowBytes);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < h; ++y) {
            for (size_t i = 0; i < rowBytes; ++i)
                row[i] = static_cast<png_byte>(kind.bitDepth < 8 ? (i * 37 + y * 11) & 0x1b
                                                                 : (i * 53 + y * 29 + channels) & 0xff);
            png_write_row(png, row.data());
        }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// Every PNG kind lands as the same RGBA the surface path gave: palettes and
// their alpha, grey of any depth, 16-bit samples, interlaced rows.
TEST(SdlImageLoader, EveryPngKindDecodesToTheSurfacePathsPixels) {
    const PngKind kinds[] = {
        {"rgba8", PNG_COLOR_TYPE_RGBA, 8, false},
        {"rgb8", PNG_COLOR_TYPE_RGB, 8, false},
        {"palette2_trns", PNG_COLOR_TYPE_PALETTE, 2, false},
        {"grey4", PNG_COLOR_TYPE_GRAY, 4, false},
        {"grey_alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
        {"rgba16", PNG_COLOR_TYPE_RGBA, 16, false},
        {"rgb8_interlaced", PNG_COLOR_TYPE_RGB, 8, true},
        {"rgba8_interlaced", PNG_COLOR_TYPE_RGBA, 8, true},
    };
    const testing_support::TempDir dir;
    engine::LogCapture log;
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const auto path = dir.path() / (std::string(kind.name) + ".png");
        WritePng(path, kind, 13, 9);
        const auto image = engine::SdlImageLoader{}(path.string());
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, 13);
        EXPECT_EQ(image->height, 9);
        const auto expected = SurfacePixels(path.string());
        ASSERT_EQ(expected.size(), 13u * 9u * 4u);
        EXPECT_EQ(image->rgba, expected);
    }
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 0);
}

// The title backdrop, the largest picture the game starts with, pixel for pixel.
TEST(SdlImageLoader, TheTitleBackdropDecodesToTheSurfacePathsPixels) {
    const std::string path = std::string(DICESQUAD_ASSET_DIR) + "/sprites/background_title.png";
    const auto image = engine::SdlImageLoader{}(path);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 1920);
    EXPECT_EQ(image->height, 1080);
    EXPECT_TRUE(image->rgba == SurfacePixels(path));
}

// A damaged file is one warning naming it and no picture, whichever decoder
// meets it; the loader stays usable after libpng's jump out.
TEST(SdlImageLoader, ADamagedFileIsOneWarningAndNoPicture) {
    const testing_support::TempDir dir;
    const auto whole = dir.path() / "whole.png";
    WritePng(whole, {"rgba8", PNG_COLOR_TYPE_RGBA, 8, false}, 64, 64);
    std::ifstream in(whole, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 100u);
    // Stored uncompressed, a flipped pixel byte inflates cleanly: only the
    // chunk's CRC tells.
    const auto stored = dir.path() / "stored.png";
    WritePng(stored, {"rgba8", PNG_COLOR_TYPE_RGBA, 8, false}, 64, 64, 0);
    std::ifstream storedIn(stored, std::ios::binary);
    std::string flipped((std::istreambuf_iterator<char>(storedIn)), std::istreambuf_iterator<char>());
    const size_t idat = flipped.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    ASSERT_GT(flipped.size(), idat + 1000);
    flipped[idat + 1000] = static_cast<char>(flipped[idat + 1000] ^ 0x40);
    const std::pair<const char*, std::string> cases[] = {
        {"truncated.png", bytes.substr(0, bytes.size() / 2)},
        {"bad_header.png", bytes.substr(0, 8) + std::string(40, '\x5a')},
        {"bad_data.png", bytes.substr(0, 60) + std::string(bytes.size() - 60, '\x01')},
        {"signature_only.png", bytes.substr(0, 8)},
        {"not_a_picture.png", "plain text, not a picture\n"},
        {"flipped_pixel.png", flipped},
    };
    for (const auto& [name, contents] : cases) {
        SCOPED_TRACE(name);
        const auto path = dir.path() / name;
        std::ofstream(path, std::ios::binary) << contents;
        engine::LogCapture log;
        EXPECT_FALSE(engine::SdlImageLoader{}(path.string()).has_value());
        EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 1);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning,
                                      "Image could not be read: " + path.string() + " ("),
                  1);
    }
    EXPECT_TRUE(engine::SdlImageLoader{}(whole.string()).has_value());
}

// A 2x2 RGB picture (red, green / blue, red) whose red is its transparent
// colour (a tRNS chunk, no alpha channel), as image editors save cut-outs.
constexpr std::uint8_t kKeyedPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xfd, 0xd4, 0x9a,
    0x73, 0x00, 0x00, 0x00, 0x06, 0x74, 0x52, 0x4e, 0x53, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0xa4,
    0xc2, 0xc0, 0x1d, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf,
    0xc0, 0xc0, 0x00, 0xc2, 0x0c, 0xff, 0x81, 0x24, 0x00, 0x1c, 0xf1, 0x03, 0xfd, 0x2d, 0x12, 0x66,
    0xbb, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST(SdlImageLoader, ATransparentColourLoadsAsClearPixels) {
    const testing_support::TempDir dir;
    const auto path = dir.path() / "keyed.png";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(kKeyedPng), std::size(kKeyedPng));

    const auto image = engine::SdlImageLoader{}(path.string());
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 2);
    ASSERT_EQ(image->height, 2);
    auto alpha = [&](int x, int y) { return image->rgba[static_cast<size_t>((y * 2 + x) * 4 + 3)]; };
    EXPECT_EQ(alpha(0, 0), 0);    // red: the transparent colour
    EXPECT_EQ(alpha(1, 0), 255);  // green
    EXPECT_EQ(alpha(0, 1), 255);  // blue
    EXPECT_EQ(alpha(1, 1), 0);
    EXPECT_EQ(image->rgba[4], 0);  // green keeps its colour
    EXPECT_EQ(image->rgba[5], 255);
}

}  // namespace
