#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace asset_gen {

// One opened TrueType font (the colour emoji font or a text font), rendering
// into canvases. Needs TTF_Init, which `TtfFont::Library` holds. Safe to share
// between threads: FreeType faces are not, so calls take turns.
class TtfFont {
public:
    // Keeps SDL_ttf initialised while alive.
    class Library {
    public:
        Library();
        ~Library();
        Library(const Library&) = delete;
        Library& operator=(const Library&) = delete;
        bool ok() const { return ok_; }

    private:
        bool ok_ = false;
    };

    // Null when the file is missing or unreadable.
    static std::unique_ptr<TtfFont> Open(const std::string& path, int pixelSize);
    ~TtfFont();
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    // Whether every codepoint has a glyph (joiners and variation selectors aside).
    bool Provides(const std::vector<char32_t>& codepoints) const;
    // The text in colour (colour glyphs keep their own colours); none on failure.
    std::optional<Canvas> Render(const std::string& utf8, Rgba color = {1, 1, 1, 1}) const;

    static std::string Utf8(const std::vector<char32_t>& codepoints);

private:
    explicit TtfFont(TTF_Font* font) : font_(font) {}
    TTF_Font* font_;
    mutable std::mutex mutex_;
};

}  // namespace asset_gen
