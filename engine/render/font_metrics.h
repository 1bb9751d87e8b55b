#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Text measurement for layout. The SDL backend measures with the real fonts;
// without it an estimate keeps layout working (tests without fonts).
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float Width(std::string_view font, int pixelSize, std::string_view utf8) = 0;
    virtual float LineHeight(std::string_view font, int pixelSize) = 0;
    virtual float Ascent(std::string_view font, int pixelSize) = 0;

    static FontMetrics& Current();
    // Null restores the estimate.
    static void Set(std::shared_ptr<FontMetrics> metrics);
};

// Without real fonts: width 0.55 x size per code point, line height 1.2 x size,
// ascent 0.8 x size. Close enough for DejaVu Sans to keep layouts sensible.
class EstimateFontMetrics : public FontMetrics {
public:
    float Width(std::string_view font, int pixelSize, std::string_view utf8) override;
    float LineHeight(std::string_view font, int pixelSize) override;
    float Ascent(std::string_view font, int pixelSize) override;
};

// Code points in a UTF-8 text (continuation bytes are not counted).
int CountCodePoints(std::string_view utf8);

// The game's one font family, by name.
inline constexpr const char* kFontRegular = "DejaVuSans";
inline constexpr const char* kFontBold = "DejaVuSans-Bold";

}  // namespace engine
