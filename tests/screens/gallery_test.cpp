// The gallery tool on a few screens: every picture is written at its window's
// size, shows a real screen rather than a blank one, and the contact sheet
// holds the wide English pictures.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/sdl/sdl_image_loader.h"
#include "support/app_fixture.h"

namespace {

// A failed render is one flat colour, a bare backdrop a few more.
size_t DistinctColours(const engine::Image& image) {
    std::set<std::uint32_t> colours;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        colours.insert(static_cast<std::uint32_t>(image.rgba[i]) << 16 |
                       static_cast<std::uint32_t>(image.rgba[i + 1]) << 8 | image.rgba[i + 2]);
    return colours.size();
}

TEST(Gallery, WritesEveryPictureAtItsSizeAndTheContactSheet) {
    testing_support::TempDir dir;
    const std::string command = std::string(DICESQUAD_GALLERY) + " '" + dir.path().string() +
                                "' --only Title,Shop,GameOver >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;

    struct Picture {
        const char* file;
        int w, h;
    };
    const Picture pictures[] = {
        {"title.png", 1280, 720},        {"title_de.png", 1280, 720},
        {"title_4x3.png", 1024, 768},    {"title_4x3_de.png", 1024, 768},
        // The title is checked at every shape, so it is pictured at each.
        {"title_960x1080.png", 960, 1080},   {"title_960x1080_de.png", 960, 1080},
        {"title_2560x1080.png", 2560, 1080}, {"title_2560x1080_de.png", 2560, 1080},
        {"shop.png", 1280, 720},         {"shop_de.png", 1280, 720},
        {"shop_4x3.png", 1024, 768},     {"shop_4x3_de.png", 1024, 768},
        {"gameover.png", 1280, 720},     {"gameover_de.png", 1280, 720},
        {"gameover_4x3.png", 1024, 768}, {"gameover_4x3_de.png", 1024, 768},
    };
    // Just the screens asked for, and the sheet.
    std::set<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        written.insert(entry.path().filename().string());
    std::set<std::string> expected{"contact_sheet.png"};
    for (const Picture& p : pictures) expected.insert(p.file);
    EXPECT_EQ(written, expected);
    for (const Picture& p : pictures) {
        auto image = engine::SdlImageLoader{}((dir.path() / p.file).string());
        ASSERT_TRUE(image) << p.file << " is missing";
        EXPECT_EQ(image->width, p.w) << p.file;
        EXPECT_EQ(image->height, p.h) << p.file;
        EXPECT_GT(DistinctColours(*image), 64u) << p.file << " looks blank";
    }
    // Three wide pictures side by side on one row of the sheet.
    auto sheet = engine::SdlImageLoader{}((dir.path() / "contact_sheet.png").string());
    ASSERT_TRUE(sheet) << "contact_sheet.png is missing";
    EXPECT_GT(sheet->width, 3 * 400);
    EXPECT_LT(sheet->height, sheet->width);
    EXPECT_GT(DistinctColours(*sheet), 64u);
}

// A name that is no screen is refused rather than giving an empty gallery.
TEST(Gallery, RefusesAnUnknownScreen) {
    testing_support::TempDir dir;
    const int raw = std::system((std::string(DICESQUAD_GALLERY) + " '" + dir.path().string() +
                                 "' --only NoSuchScreen >/dev/null 2>&1")
                                    .c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 2);
}

}  // namespace
