/*
 * Arranges pictures in a grid of equal cells, left to right and then downwards, and returns the
 * sheet as one canvas. Each picture is scaled to fit its box and centred there, over an optional
 * checkerboard, with its name and pixel size beneath when a font is given. Pictures are read
 * through pointers, so each must be non-null and stay alive during the call.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "core/style.h"

namespace asset_gen {

Canvas ContactSheet(const std::vector<NamedSprite>& sprites, const TtfFont* labels,
                    const SheetLayout& layout) {
    const int count = static_cast<int>(sprites.size());
    const int columns = std::max(1, layout.columns);
    // Rounds up so a partly filled last row gets space: 25 pictures in 12 columns give (25 + 11) /
    // 12 = 3 rows. An empty list still yields one blank row.
    const int rows = std::max(1, (count + columns - 1) / columns);
    const int cellW = layout.pictureWidth + layout.gap;
    const int cellH = layout.pictureHeight + layout.gap + 2 * layout.lineHeight + 4;
    const int pw = layout.pictureWidth, ph = layout.pictureHeight;
    Canvas sheet(columns * cellW, rows * cellH);
    sheet.FillBox(0, 0, sheet.width(), sheet.height(), Solid(ToRgba(style::kBackground)));
    const Rgba darkCheck = ToRgba(style::Hex(0x3A3F52)), lightCheck = ToRgba(style::Hex(0x5A6078));
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>((i % columns) * cellW + layout.gap / 2);
        const float y = static_cast<float>((i / columns) * cellH + 8);
        if (layout.checkered)
            sheet.FillBox(
                static_cast<int>(x), static_cast<int>(y), pw, ph, [=](float px, float py) {
                    const bool odd =
                        (static_cast<int>((px - x) / 12) + static_cast<int>((py - y) / 12)) % 2;
                    return odd ? lightCheck : darkCheck;
                });
        const Canvas& picture = *sprites[i].picture;
        // The tighter side decides, which keeps the proportions: with the defaults a 296x148
        // picture gets 0.5, while a 32x32 one would fit at 4.6 but stops at 3.
        const float scale =
            std::min(layout.maxScale, std::min(static_cast<float>(pw) / picture.width(),
                                               static_cast<float>(ph) / picture.height()));
        const float w = picture.width() * scale, h = picture.height() * scale;
        sheet.Draw(picture, x + (pw - w) / 2, y + (ph - h) / 2, w, h);
        if (!labels) continue;
        const std::string lines[2] = {sprites[i].name, std::to_string(picture.width()) + "x" +
                                                           std::to_string(picture.height())};
        for (int line = 0; line < 2; ++line) {
            std::optional<Canvas> text = labels->Render(lines[line], ToRgba(style::kText));
            if (!text) continue;
            // A label wider than the cell shrinks in both directions, so it keeps its proportions
            // and stays out of the next column.
            const float tw = std::min<float>(text->width(), cellW - 4);
            const float th = text->height() * tw / text->width();
            sheet.Draw(*text, x + pw / 2.0f - tw / 2, y + ph + 2 + line * layout.lineHeight, tw,
                       th);
        }
    }
    return sheet;
}

}  // namespace asset_gen
