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
    return static_cast<int>(std::lround(fontSize * scale * PixelsPerUnit(*cam)));
}

void TextRenderer::Draw(DrawList& out) {
    const Camera* cam = Camera::main();
    int px = PixelSize();
    if (!cam || px <= 0 || text.empty() || color.a <= 0) return;
    FontMetrics& metrics = FontMetrics::Current();
    std::vector<std::string_view> paragraphs;
    std::string_view rest = text;
    for (size_t nl; (nl = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(nl + 1))
        paragraphs.push_back(rest.substr(0, nl));
    paragraphs.push_back(rest);
    // Words move to a new line where a line would pass maxWidth; a word longer
    // than the width keeps a line of its own.
    std::vector<std::string_view> lines;
    float maxPixels = maxWidth > 0 ? maxWidth * std::fabs(transform().lossyScale().x) * PixelsPerUnit(*cam) : 0;
    for (std::string_view para : paragraphs) {
        if (maxPixels <= 0 || metrics.Width(font, px, para) <= maxPixels) {
            lines.push_back(para);
            continue;
        }
        size_t lineStart = 0, lastBreak = std::string_view::npos;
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

    float lineHeight = metrics.LineHeight(font, px);
    float ascent = metrics.Ascent(font, px);
    Vec2 anchor = cam->WorldToScreenPoint(transform().position());
    float top = anchor.y + lineHeight * static_cast<float>(lines.size()) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        float w = metrics.Width(font, px, lines[i]);
        float x = alignment == TextAlignment::Left    ? anchor.x
                  : alignment == TextAlignment::Right ? anchor.x - w
                                                      : anchor.x - w / 2;
        // A line's box runs from its ascent down through its descent.
        float baseline = top - lineHeight * static_cast<float>(i) - ascent;
        DrawText t;
        t.text = std::string(lines[i]);
        t.font = font;
        t.pixelSize = px;
        t.position = {x, baseline};
        t.color = color;
        out.Add(std::move(t));
    }
}


}  // namespace engine
