#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/font_metrics.h"

struct _TTF_Font;

namespace engine {

// Text measurement with the real fonts through SDL_ttf; also opens the fonts
// the renderer draws with. A font is found by name as <dir>/<name>.ttf in each
// folder in turn. A missing font logs a warning once and falls back to the
// other weight, and without any font file to the estimate.
class SdlFontMetrics : public FontMetrics {
public:
    explicit SdlFontMetrics(std::vector<std::string> fontDirs = DefaultFontDirs());
    ~SdlFontMetrics() override;
    SdlFontMetrics(const SdlFontMetrics&) = delete;
    SdlFontMetrics& operator=(const SdlFontMetrics&) = delete;

    // The game's fonts folder, then the system's DejaVu folder.
    static std::vector<std::string> DefaultFontDirs();
    // One instance for the process, shared by FontMetrics and the renderers.
    static std::shared_ptr<SdlFontMetrics> Shared();

    float Width(std::string_view font, int pixelSize, std::string_view utf8) override;
    float LineHeight(std::string_view font, int pixelSize) override;
    float Ascent(std::string_view font, int pixelSize) override;

    // The open font for a name and pixel size after fallbacks; null when no
    // font file can be opened.
    _TTF_Font* Font(std::string_view name, int pixelSize);

private:
    const std::string& PathOf(const std::string& name);  // empty when missing (warns once)
    const std::string& Resolve(std::string_view name);   // with the fallbacks

    struct FreeBytes {
        void operator()(void* p) const;
    };
    // A font file's contents; null when it could not be read.
    struct FileBytes {
        std::unique_ptr<void, FreeBytes> data;
        std::size_t size = 0;
    };
    const FileBytes& Bytes(const std::string& path);

    std::vector<std::string> dirs_;
    bool ready_ = false;
    std::map<std::string, std::string, std::less<>> paths_;
    std::map<std::string, FileBytes> files_;  // by path, shared by every size
    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
    EstimateFontMetrics estimate_;
};

}  // namespace engine
