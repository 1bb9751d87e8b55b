#pragma once
#include "canvas.h"
#include "sprite_manifest.h"
#include "ttf_font.h"

namespace asset_gen {

// Paints one manifest entry: an emoji glyph (on a badge or as a figure) or a
// picture drawn in code. Never fails: a missing glyph, font or painter gives a
// fallback badge with the name's first letter and a warning.
class SpritePainter {
public:
    // Either font may be null (missing on this machine).
    SpritePainter(const TtfFont* emoji, const TtfFont* letters);

    Canvas Paint(const SpriteEntry& sprite) const;

private:
    Canvas PaintEmoji(const SpriteEntry& sprite) const;
    Canvas PaintFallback(const SpriteEntry& sprite) const;
    Canvas PaintDrawn(const SpriteEntry& sprite) const;

    const TtfFont* emoji_;
    const TtfFont* letters_;
};

}  // namespace asset_gen
