#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/render/font_metrics.h"

namespace engine {

// Text broken into lines with FontMetrics::Current(), in the units of the
// font size. Rich text tags: <b>...</b> (the bold font), <color=#RRGGBB> or
// #RRGGBBAA ... </color>, and <sprite name="x"> (an icon one line tall, as
// wide as the sprite's shape gives). Other tags stay as written. Lines break
// at '\n' and, when wrapping, between words; a word wider than the whole
// width is split between characters.
struct TextLayout {
    struct Settings {
        std::string font = kFontRegular;
        int fontSize = 14;
        float lineSpacing = 1;
        bool wrap = true;
        bool richText = true;
        float width = 0;  // wrapping width
    };
    struct Run {
        bool isSprite = false;
        std::string text;  // the characters, or the sprite's name
        std::string font;
        bool hasColor = false;  // from a colour tag, else the label's colour
        Color color;
        float x = 0;  // from the line's left end
        float width = 0;
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0;
    };

    std::vector<Line> lines;
    int fontSize = 0;
    float lineHeight = 0;    // height of one line's box
    float lineAdvance = 0;   // from one line's top to the next one's
    float ascent = 0;        // from a line's top to its baseline
    float width = 0;         // the widest line
    float height = 0;        // from the first line's top to the last one's bottom
    int characterCount = 0;  // characters and icons shown (no tags, no line breaks)
    bool splitWord = false;

    // Top of line i, downwards from the top of the text.
    float LineTop(size_t i) const { return static_cast<float>(i) * lineAdvance; }

    static TextLayout Build(std::string_view text, const Settings& settings);
    // Bytes of the UTF-8 character that starts with `lead`.
    static size_t CodePointLength(unsigned char lead);
};

}  // namespace engine
