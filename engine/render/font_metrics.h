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

// The game's one font family, by name.
inline constexpr const char* kFontRegular = "DejaVuSans";
inline constexpr const char* kFontBold = "DejaVuSans-Bold";

}  // namespace engine
