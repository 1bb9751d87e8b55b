/*
 * Measures text with SDL_ttf fonts found in a list of folders, and hands out the opened fonts.
 * Width, LineHeight and Ascent ask Font, which turns a name into a path through Resolve and
 * PathOf, then opens that file at the wanted size from the bytes that Bytes keeps in memory.
 * Paths, file contents and open fonts are each cached, failures included, so a miss is neither
 * searched for nor logged again. Where Font gives null, the estimate answers instead.
 */
#include "engine/sdl/sdl_font_metrics.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/log.h"
#include "engine/paths.h"

namespace engine {
namespace {
int ClampSize(int pixelSize) {
    // Sizes beyond the range share the font at its edge: 0 opens as 1, 5000 as 1024.
    return std::clamp(pixelSize, 1, 1024);
}
}  // namespace

SdlFontMetrics::SdlFontMetrics(std::vector<std::string> fontDirs) : dirs_(std::move(fontDirs)) {
    ready_ = TTF_Init() == 0;
    if (!ready_) Log::Warning(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

SdlFontMetrics::~SdlFontMetrics() {
    // Before files_ goes: the fonts read from those bytes.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    // SDL_ttf counts its starts, so only a successful one is paired with a quit.
    if (ready_) TTF_Quit();
}

void SdlFontMetrics::FreeBytes::operator()(void* p) const {
    SDL_free(p);
}

std::vector<std::string> SdlFontMetrics::DefaultFontDirs() {
    return {(AssetDir() / "fonts").string(), "/usr/share/fonts/truetype/dejavu"};
}

std::shared_ptr<SdlFontMetrics> SdlFontMetrics::Shared() {
    static std::shared_ptr<SdlFontMetrics> shared = std::make_shared<SdlFontMetrics>();
    return shared;
}

const std::string& SdlFontMetrics::PathOf(const std::string& name) {
    if (auto it = paths_.find(name); it != paths_.end()) return it->second;
    std::string found;
    for (const std::string& dir : dirs_) {
        std::error_code ec;
        std::string path = dir + "/" + name + ".ttf";
        // With the error_code form, a folder that cannot be read counts as a miss instead of
        // throwing.
        if (std::filesystem::is_regular_file(path, ec)) {
            found = path;
            break;
        }
    }
    if (found.empty()) Log::Warning("Font not found: " + name);
    // A miss is stored as an empty path. Map nodes do not move, so references returned earlier
    // survive this insertion.
    return paths_[name] = found;
}

const std::string& SdlFontMetrics::Resolve(std::string_view name) {
    std::string wanted(name.empty() ? kFontRegular : name);
    const std::string& path = PathOf(wanted);
    if (!path.empty()) return path;
    // The other weight of the family stands in.
    if (wanted != kFontRegular)
        if (const std::string& p = PathOf(kFontRegular); !p.empty()) return p;
    return PathOf(kFontBold);
}

_TTF_Font* SdlFontMetrics::Font(std::string_view name, int pixelSize) {
    if (!ready_) return nullptr;
    const std::string& path = Resolve(name);
    if (path.empty()) return nullptr;
    // The key holds the path after fallbacks, so two names that end at the same file share one
    // font.
    auto key = std::make_pair(path, ClampSize(pixelSize));
    auto [it, added] = fonts_.try_emplace(key, nullptr);
    if (added) {
        // Every size opens from the one copy of the file in memory: opening a
        // size from the file would read most of it again, seek by seek.
        const FileBytes& bytes = Bytes(path);
        if (bytes.data) {
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.data.get(), static_cast<int>(bytes.size));
            // The 1 hands rw to SDL_ttf to close; the bytes stay in files_ and must outlive the
            // font.
            it->second = TTF_OpenFontRW(rw, 1, key.second);
        }
        if (!it->second)
            Log::Warning("Font could not be opened: " + path + " (" + TTF_GetError() + ")");
    }
    return it->second;
}

const SdlFontMetrics::FileBytes& SdlFontMetrics::Bytes(const std::string& path) {
    auto [it, added] = files_.try_emplace(path);
    if (added) {
        std::size_t size = 0;
        it->second.data.reset(SDL_LoadFile(path.c_str(), &size));
        it->second.size = size;
    }
    return it->second;
}

float SdlFontMetrics::Width(std::string_view font, int pixelSize, std::string_view utf8) {
    if (utf8.empty()) return 0;
    TTF_Font* f = Font(font, pixelSize);
    if (!f) return estimate_.Width(font, pixelSize, utf8);
    int w = 0, h = 0;
    std::string text(utf8);  // SDL_ttf wants a terminated string
    // A failed measurement falls back to the estimate too, for this call alone.
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return estimate_.Width(font, pixelSize, utf8);
    return static_cast<float>(w);
}

float SdlFontMetrics::LineHeight(std::string_view font, int pixelSize) {
    TTF_Font* f = Font(font, pixelSize);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : estimate_.LineHeight(font, pixelSize);
}

float SdlFontMetrics::Ascent(std::string_view font, int pixelSize) {
    TTF_Font* f = Font(font, pixelSize);
    return f ? static_cast<float>(TTF_FontAscent(f)) : estimate_.Ascent(font, pixelSize);
}

}  // namespace engine
