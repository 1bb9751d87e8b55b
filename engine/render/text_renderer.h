#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/world_drawable.h"
#include "engine/render/font_metrics.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// A text label in the world (damage numbers, labels over the map). The
// object's position is the anchor: the left end, middle or right end of the
// text as aligned, and the vertical middle of its lines. Lines break at '\n'.
// The lines are measured only when the text, font, pixel size or wrapping
// width change; a moving label costs no measuring.
class TextRenderer : public WorldDrawable {
public:
    std::string text;
    std::string font = kFontRegular;
    float fontSize = 0.5f;  // world units (the font's em height)
    Color color{1, 1, 1, 1};
    TextAlignment alignment = TextAlignment::Center;
    // Width in world units (at scale 1) past which words wrap; 0 never wraps.
    float maxWidth = 0;

    // Pixel size the text is drawn at through the main camera (0 without one).
    int PixelSize() const;

    void Draw(DrawList& out) override;

private:
    struct Line {
        std::string text;
        float width = 0;
    };
    void Layout(int px, float maxPixels);

    // The inputs the lines were made for.
    std::string laidText_, laidFont_;
    int laidPixels_ = -1;
    float laidMaxPixels_ = -1;
    std::vector<Line> lines_;
    float lineHeight_ = 0, ascent_ = 0;
};

}  // namespace engine
