/*
 * Draws multi-line text centred vertically on its object's screen position. Draw works out the
 * pixel size and the wrapping width, lets Layout rebuild the measured lines if an input changed,
 * then emits one DrawText per non-empty line. Layout must run before the lines are placed, because
 * the line height, ascent and widths come from it.
 */
#include "engine/render/text_renderer.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/camera.h"
#include "engine/render/world_view.h"
#include "engine/transform.h"

namespace engine {

int TextRenderer::PixelSize() const {
    const Camera* cam = Camera::main();
    if (!cam) return 0;
    float scale = std::fabs(transform().lossyScale().y);
    // With a view 1080 pixels high and an orthographicSize of 5, a unit is 108 pixels, so fontSize
    // 0.5 at scale 1 gives 54.
    return static_cast<int>(std::lround(fontSize * scale * PixelsPerUnit(*cam)));
}

void TextRenderer::Layout(int px, float maxPixels) {
    if (px == laidPixels_ && maxPixels == laidMaxPixels_ && text == laidText_ && font == laidFont_)
        return;
    laidText_ = text;
    laidFont_ = font;
    laidPixels_ = px;
    laidMaxPixels_ = maxPixels;
    lines_.clear();
    FontMetrics& metrics = FontMetrics::Current();
    std::vector<std::string_view> paragraphs;
    // The views point into text, which stays unchanged during the layout; lines_ gets its own
    // copies at the end because it outlives this call.
    std::string_view rest = text;
    for (size_t nl; (nl = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(nl + 1))
        paragraphs.push_back(rest.substr(0, nl));
    paragraphs.push_back(rest);
    // Words move to a new line where a line would pass maxWidth; a word longer
    // than the width keeps a line of its own.
    std::vector<std::string_view> lines;
    for (std::string_view para : paragraphs) {
        if (maxPixels <= 0 || metrics.Width(font, px, para) <= maxPixels) {
            lines.push_back(para);
            continue;
        }
        size_t lineStart = 0, lastBreak = std::string_view::npos;
        // Running i to para.size() inclusive treats the end as a break, so the last word is
        // measured too. If "aa bb" fits but "aa bb cc" does not, the check at i = 8 emits "aa bb"
        // and restarts at 6; the tail "cc" is added after the loop.
        for (size_t i = 0; i <= para.size(); ++i) {
            if (i < para.size() && para[i] != ' ') continue;
            std::string_view candidate = para.substr(lineStart, i - lineStart);
            if (metrics.Width(font, px, candidate) > maxPixels && lastBreak != std::string_view::npos) {
                lines.push_back(para.substr(lineStart, lastBreak - lineStart));
                lineStart = lastBreak + 1;
            }
            lastBreak = i;
        }
        if (lineStart < para.size()) lines.push_back(para.substr(lineStart));
    }
    for (std::string_view l : lines)
        lines_.push_back({std::string(l), l.empty() ? 0 : metrics.Width(font, px, l)});
    lineHeight_ = metrics.LineHeight(font, px);
    ascent_ = metrics.Ascent(font, px);
}

void TextRenderer::Draw(DrawList& out) {
    const Camera* cam = Camera::main();
    int px = PixelSize();
    if (!cam || px <= 0 || text.empty() || color.a <= 0) return;
    // The wrapping width follows the horizontal scale while the font size follows the vertical
    // one. Zero tells Layout not to wrap.
    float maxPixels = maxWidth > 0 ? maxWidth * std::fabs(transform().lossyScale().x) * PixelsPerUnit(*cam) : 0;
    Layout(px, maxPixels);

    Vec2 anchor = cam->WorldToScreenPoint(transform().position());
    // Screen y grows upward here. Three lines of height 20 around y = 100 start at 130; with an
    // ascent of 15 their baselines are 115, 95 and 75.
    float top = anchor.y + lineHeight_ * static_cast<float>(lines_.size()) / 2;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        // A blank line draws nothing but still takes its row, because the baseline is computed
        // from i.
        if (line.text.empty()) continue;
        float x = alignment == TextAlignment::Left    ? anchor.x
                  : alignment == TextAlignment::Right ? anchor.x - line.width
                                                      : anchor.x - line.width / 2;
        // A line's box runs from its ascent down through its descent.
        float baseline = top - lineHeight_ * static_cast<float>(i) - ascent_;
        DrawText t;
        t.text = line.text;
        t.font = font;
        t.pixelSize = px;
        t.position = {x, baseline};
        t.color = color;
        out.Add(std::move(t));
    }
}

}  // namespace engine
