#pragma once
#include <string>
#include <variant>
#include <vector>

#include "engine/math.h"

namespace engine {

// What the backend draws in one frame, in order. Positions are screen pixels
// with the origin at the lower-left corner (the backend flips for SDL).
struct DrawQuad {
    int texture = -1;  // -1: a plain coloured rectangle
    Rect source;       // texture pixels, y from the top row
    Rect dest;         // screen pixels (x, y = lower-left corner)
    float rotation = 0;  // degrees, counter-clockwise, about the pivot
    Vec2 pivot{0.5f, 0.5f};  // within dest, 0..1
    Color color{1, 1, 1, 1};
    bool flipX = false, flipY = false;
    bool operator==(const DrawQuad&) const = default;
};

struct DrawLine {
    std::vector<Vec2> points;
    float width = 1;
    Color color{1, 1, 1, 1};
    bool operator==(const DrawLine&) const = default;
};

// One line of text, already laid out: `position` is the left end of the
// baseline. With `outline` pixels, each glyph is ringed in `outlineColor`
// behind it.
struct DrawText {
    std::string text;
    std::string font;
    int pixelSize = 16;
    Vec2 position;
    Color color{1, 1, 1, 1};
    int outline = 0;
    Color outlineColor{0, 0, 0, 1};
    bool operator==(const DrawText&) const = default;
};

struct ClipRect {
    bool enabled = false;
    Rect rect;
    bool operator==(const ClipRect&) const = default;
};

struct DrawCommand {
    std::variant<DrawQuad, DrawLine, DrawText> item;
    ClipRect clip;
    bool operator==(const DrawCommand&) const = default;
};

// Equal lists (and equal textures behind them) give the same picture.
struct DrawList {
    Color clearColor{0.08f, 0.08f, 0.12f, 1};
    std::vector<DrawCommand> commands;
    void Add(DrawQuad q, ClipRect c = {}) { commands.push_back({std::move(q), c}); }
    void Add(DrawLine l, ClipRect c = {}) { commands.push_back({std::move(l), c}); }
    void Add(DrawText t, ClipRect c = {}) { commands.push_back({std::move(t), c}); }
    bool operator==(const DrawList&) const = default;
};

}  // namespace engine
