/*
 * Opens fonts with SDL_ttf and turns text into canvases. A Library must be alive and ok before
 * Open is called; the painter then asks Provides about the codepoints, encodes them with Utf8 and
 * passes the result to Render. One mutex per font guards the glyph lookups and the rendering,
 * while the conversion to a canvas works on surfaces local to the call.
 */
#include "ttf_font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

namespace asset_gen {

TtfFont::Library::Library() : ok_(TTF_Init() == 0) {}
// Fonts must be closed before this runs, which main ensures by declaring its Library ahead of the
// font pointers.
TtfFont::Library::~Library() {
    if (ok_) TTF_Quit();
}

std::unique_ptr<TtfFont> TtfFont::Open(const std::string& path, int pixelSize) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) return nullptr;
    return std::unique_ptr<TtfFont>(new TtfFont(font));
}

TtfFont::~TtfFont() {
    TTF_CloseFont(font_);
}

bool TtfFont::Provides(const std::vector<char32_t>& codepoints) const {
    std::lock_guard lock(mutex_);
    for (char32_t cp : codepoints) {
        const bool joiner = cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E;
        if (!joiner && !TTF_GlyphIsProvided32(font_, static_cast<Uint32>(cp))) return false;
    }
    // An empty sequence counts as not provided.
    return !codepoints.empty();
}

std::optional<Canvas> TtfFont::Render(const std::string& utf8, Rgba color) const {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
    const SDL_Color fg{byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    SDL_Surface* rendered = nullptr;
    {
        std::lock_guard lock(mutex_);
        rendered = TTF_RenderUTF8_Blended(font_, utf8.c_str(), fg);
    }
    if (!rendered) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return std::nullopt;
    std::vector<std::uint8_t> rows(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because the pitch may be wider than w * 4 bytes, while
    // FromRgba8 is given them packed.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(src, src + rgba->w * 4, rows.begin() + static_cast<long>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    Canvas canvas = Canvas::FromRgba8(rgba->w, rgba->h, rows.data());
    SDL_FreeSurface(rgba);
    return canvas;
}

// A codepoint takes one to four bytes by its range: U+1F600 lies above 0xFFFF and becomes F0 9F 98
// 80.
std::string TtfFont::Utf8(const std::vector<char32_t>& codepoints) {
    std::string out;
    for (char32_t cp : codepoints) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace asset_gen
