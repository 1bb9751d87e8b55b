// Writes a picture of every screen and overlay into a folder, at 1280x720 and
// 1024x768 (suffix _4x3), the rows checked at every shape also at 960x1080 and
// 2560x1080 (suffix _WxH), in English and German (suffix _de), named after the
// screen table's rows, and contact_sheet.png: every wide English picture on one
// grid with its name.
//   gallery OUT_DIR [--only NAME,NAME...]   (the rows' names, e.g. Title,Shop)
// Each picture runs as a test of its own on a fresh headless app, so one
// screen that fails to come up is named and the rest are still taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/sdl/screenshot.h"
#include "engine/sdl/sdl_font_metrics.h"
#include "engine/sdl/sdl_image_loader.h"
#include "screens/screen_table.h"
#include "tools/asset_gen/contact_sheet.h"
#include "tools/asset_gen/png_file.h"

namespace {

namespace fs = std::filesystem;
using screen_table::Row;
using screen_table::WindowSize;

using screen_table::FileName;

class Shot : public ScreenFixture {
public:
    Shot(const Row& row, WindowSize size, std::string language, fs::path file)
        : row_(row), size_(size), language_(std::move(language)), file_(std::move(file)) {}

    void TestBody() override {
        Prepare(size_.w, size_.h, language_);
        row_.open(*this);
        if (HasFatalFailure()) return;
        Run(1 / 60.0f);
        ASSERT_TRUE(engine::Screenshot(file_.string())) << file_;
        std::cout << file_.string() << "\n";
    }

private:
    const Row& row_;
    WindowSize size_;
    std::string language_;
    fs::path file_;
};

asset_gen::Canvas ToCanvas(const engine::Image& image) {
    asset_gen::Canvas canvas(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            canvas.SetPixel(x, y, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f});
        }
    return canvas;
}

// The wide English pictures that were taken, in the table's order.
bool WriteContactSheet(const fs::path& out, const std::vector<const Row*>& rows) {
    std::vector<std::string> names;
    std::vector<asset_gen::Canvas> pictures;
    pictures.reserve(rows.size());
    const WindowSize wide = screen_table::Sizes().front();
    for (const Row* row : rows) {
        auto image = engine::SdlImageLoader{}((out / FileName(*row, wide, "en")).string());
        if (!image) continue;
        names.push_back(row->file);
        pictures.push_back(ToCanvas(*image));
    }
    if (pictures.empty()) return false;
    std::vector<asset_gen::NamedSprite> named;
    for (size_t i = 0; i < pictures.size(); ++i) named.push_back({names[i], &pictures[i]});
    asset_gen::TtfFont::Library ttf;
    std::unique_ptr<asset_gen::TtfFont> labels;
    for (const std::string& dir : engine::SdlFontMetrics::DefaultFontDirs())
        if (!labels) labels = asset_gen::TtfFont::Open(dir + "/" + engine::kFontBold + ".ttf", 22);
    if (!labels) return false;  // a sheet without names tells nothing
    asset_gen::SheetLayout layout;
    layout.columns = 4;
    layout.pictureWidth = 440;
    layout.pictureHeight = 248;
    layout.gap = 24;
    layout.lineHeight = 28;
    layout.checkered = false;
    return asset_gen::SavePng(asset_gen::ContactSheet(named, labels.get(), layout),
                              (out / "contact_sheet.png").string());
}

std::set<std::string> SplitNames(const std::string& list) {
    std::set<std::string> names;
    std::stringstream in(list);
    for (std::string name; std::getline(in, name, ',');)
        if (!name.empty()) names.insert(name);
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    fs::path out;
    std::set<std::string> only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--only" && i + 1 < argc)
            only = SplitNames(argv[++i]);
        else if (out.empty() && !arg.starts_with("-"))
            out = arg;
        else {
            std::cerr << "gallery: unknown argument " << arg << "\n";
            return 2;
        }
    }
    if (out.empty()) {
        std::cerr << "usage: gallery OUT_DIR [--only NAME,NAME...]\n";
        return 2;
    }
    std::vector<const Row*> rows;
    std::set<std::string> unknown = only;
    for (const Row& row : screen_table::Rows())
        if (only.empty() || only.contains(row.name)) {
            rows.push_back(&row);
            unknown.erase(row.name);
        }
    if (!unknown.empty()) {
        std::cerr << "gallery: no screen named " << *unknown.begin() << "\n";
        return 2;
    }
    fs::create_directories(out);
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);  // the screens' own chatter aside

    for (const Row* row : rows)
        for (const WindowSize& size : screen_table::SizesOf(*row))
            for (const std::string& language : screen_table::Languages()) {
                const fs::path file = out / FileName(*row, size, language);
                const std::string test = file.stem().string();
                testing::RegisterTest(
                    "Gallery", test.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                    [=]() -> testing::Test* { return new Shot(*row, size, language, file); });
            }
    const int failed = RUN_ALL_TESTS();
    if (!WriteContactSheet(out, rows)) {
        std::cerr << "gallery: could not write " << (out / "contact_sheet.png").string() << "\n";
        return 1;
    }
    std::cout << (out / "contact_sheet.png").string() << "\n";
    return failed;
}
