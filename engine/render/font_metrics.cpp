/*
 * Holds the process-wide text measurer and falls back to a rough estimate from the pixel size
 * while none is installed.
 */
#include "engine/render/font_metrics.h"

namespace engine {
namespace {
std::shared_ptr<FontMetrics>& Installed() {
    static std::shared_ptr<FontMetrics> metrics;
    return metrics;
}
}  // namespace

int CountCodePoints(std::string_view utf8) {
    int n = 0;
    // "é" is the bytes C3 A9; A9 has the top bits 10 and is skipped, so it counts once.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

float EstimateFontMetrics::Width(std::string_view, int pixelSize, std::string_view utf8) {
    return 0.55f * static_cast<float>(pixelSize) * static_cast<float>(CountCodePoints(utf8));
}

float EstimateFontMetrics::LineHeight(std::string_view, int pixelSize) {
    return 1.2f * static_cast<float>(pixelSize);
}

float EstimateFontMetrics::Ascent(std::string_view, int pixelSize) {
    return 0.8f * static_cast<float>(pixelSize);
}

FontMetrics& FontMetrics::Current() {
    static EstimateFontMetrics estimate;
    // The reference does not keep the metrics alive, so do not hold it across a Set.
    if (auto& m = Installed()) return *m;
    return estimate;
}

void FontMetrics::Set(std::shared_ptr<FontMetrics> metrics) {
    Installed() = std::move(metrics);
}

}  // namespace engine
