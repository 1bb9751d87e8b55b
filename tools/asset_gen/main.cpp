// Generates the game's sprites at build time: emoji glyphs from the colour
// emoji font for icons and figures, and shapes drawn in code for dice, cards,
// panels, bars and backgrounds. Runs without a display.
//
//   asset_gen --manifest FILE --out DIR [--sheet FILE.png]
//             [--emoji-font FILE.ttf] [--text-font FILE.ttf]
//             [--icons DIR --icon-name NAME]
//
// --icons writes the "app_icon" sprite as the desktop's icon set in DIR.
//
// A missing font or glyph is a warning and a fallback badge, never a failure;
// only an unreadable manifest or an unwritable output fails.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "contact_sheet.h"
#include "icon_set.h"
#include "png_file.h"
#include "sprite_manifest.h"
#include "sprite_painter.h"
#include "ttf_font.h"

namespace {

constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr const char* kTextFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The picture the desktop's icons and the window's are made from.
constexpr const char* kIconSprite = "app_icon";
// The colour emoji font is a bitmap font: 109 is its one strike size.
constexpr int kEmojiStrike = 109;

int Usage() {
    std::fprintf(stderr,
                 "usage: asset_gen --manifest FILE --out DIR [--sheet FILE.png] "
                 "[--emoji-font FILE] [--text-font FILE] [--icons DIR --icon-name NAME]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args = {{"--emoji-font", kEmojiFont},
                                               {"--text-font", kTextFont}};
    for (int i = 1; i < argc; ++i) {
        const std::string key = argv[i];
        if (key.rfind("--", 0) != 0 || i + 1 >= argc) return Usage();
        args[key] = argv[++i];
    }
    if (!args.count("--manifest") || !args.count("--out")) return Usage();
    if (args.count("--icons") != args.count("--icon-name")) return Usage();

    std::string error;
    const auto manifest = asset_gen::LoadManifest(args["--manifest"], &error);
    if (!manifest) {
        std::fprintf(stderr, "asset_gen: error: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path out = args["--out"];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);

    asset_gen::TtfFont::Library ttf;
    std::unique_ptr<asset_gen::TtfFont> emoji, letters, labels;
    if (ttf.ok()) {
        emoji = asset_gen::TtfFont::Open(args["--emoji-font"], kEmojiStrike);
        letters = asset_gen::TtfFont::Open(args["--text-font"], 96);
        labels = asset_gen::TtfFont::Open(args["--text-font"], 11);
    }
    if (!emoji) {
        asset_gen::Warn("cannot open the emoji font " + args["--emoji-font"] +
                        "; icons are drawn as fallback badges");
    }
    if (!letters) asset_gen::Warn("cannot open the text font " + args["--text-font"]);

    // Sprites are independent: paint and write them on every core.
    const asset_gen::SpritePainter painter(emoji.get(), letters.get());
    const size_t count = manifest->sprites.size();
    std::vector<asset_gen::Canvas> pictures(count);
    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++) {
            const auto& sprite = manifest->sprites[i];
            pictures[i] = painter.Paint(sprite);
            const std::string path = (out / (sprite.name + ".png")).string();
            if (!asset_gen::SavePng(pictures[i], path)) {
                std::fprintf(stderr, "asset_gen: error: cannot write %s\n", path.c_str());
                ++failures;
            }
        }
    };
    std::vector<std::thread> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& worker : workers) worker = std::thread(work);
    for (auto& worker : workers) worker.join();
    if (args.count("--sheet")) {
        std::vector<asset_gen::NamedSprite> named;
        for (size_t i = 0; i < count; ++i) {
            named.push_back({manifest->sprites[i].name, &pictures[i]});
        }
        if (!asset_gen::SavePng(asset_gen::ContactSheet(named, labels.get()), args["--sheet"])) {
            std::fprintf(stderr, "asset_gen: error: cannot write %s\n", args["--sheet"].c_str());
            ++failures;
        }
    }
    if (args.count("--icons")) {
        size_t icon = 0;
        while (icon < count && manifest->sprites[icon].name != kIconSprite) ++icon;
        if (icon == count) {
            std::fprintf(stderr, "asset_gen: error: the manifest has no %s sprite\n", kIconSprite);
            ++failures;
        } else if (!asset_gen::WriteIconSet(pictures[icon], args["--icons"], args["--icon-name"])) {
            ++failures;
        }
    }
    std::printf("asset_gen: %zu sprites in %s\n", count, out.string().c_str());
    return failures == 0 ? 0 : 1;
}
