#include "contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "core/style.h"

namespace asset_gen {
namespace {

constexpr int kColumns = 12;
constexpr int kCell = 168;
constexpr int kPicture = 148;
constexpr int kLabel = 34;

}  // namespace

Canvas ContactSheet(const std::vector<NamedSprite>& sprites, const TtfFont* labels) {
    const int count = static_cast<int>(sprites.size());
    const int rows = std::max(1, (count + kColumns - 1) / kColumns);
    Canvas sheet(kColumns * kCell, rows * (kCell + kLabel));
    sheet.FillBox(0, 0, sheet.width(), sheet.height(), Solid(ToRgba(style::kBackground)));
    const Rgba darkCheck = ToRgba(style::Hex(0x3A3F52)), lightCheck = ToRgba(style::Hex(0x5A6078));
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>((i % kColumns) * kCell + (kCell - kPicture) / 2);
        const float y = static_cast<float>((i / kColumns) * (kCell + kLabel) + 8);
        sheet.FillBox(
            static_cast<int>(x), static_cast<int>(y), kPicture, kPicture, [=](float px, float py) {
                const bool odd =
                    (static_cast<int>((px - x) / 12) + static_cast<int>((py - y) / 12)) % 2;
                return odd ? lightCheck : darkCheck;
            });
        const Canvas& picture = *sprites[i].picture;
        // Small sprites are enlarged (up to 3x) so their details show.
        const float scale =
            std::min(3.0f, std::min(static_cast<float>(kPicture) / picture.width(),
                                    static_cast<float>(kPicture) / picture.height()));
        const float w = picture.width() * scale, h = picture.height() * scale;
        sheet.Draw(picture, x + (kPicture - w) / 2, y + (kPicture - h) / 2, w, h);
        if (!labels) continue;
        const std::string lines[2] = {sprites[i].name, std::to_string(picture.width()) + "x" +
                                                           std::to_string(picture.height())};
        for (int line = 0; line < 2; ++line) {
            std::optional<Canvas> text = labels->Render(lines[line], ToRgba(style::kText));
            if (!text) continue;
            const float tw = std::min<float>(text->width(), kCell - 4);
            const float th = text->height() * tw / text->width();
            sheet.Draw(*text, x + kPicture / 2.0f - tw / 2, y + kPicture + 2 + line * 15, tw, th);
        }
    }
    return sheet;
}

}  // namespace asset_gen
