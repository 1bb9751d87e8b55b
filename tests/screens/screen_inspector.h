#pragma once
#include <string>
#include <vector>

#include "engine/math.h"

// What a player sees of the current frame, element by element, and the rules
// every screen's text keeps: it fits its box, it is big enough to read, and
// nothing but its own background lies under or over it.
namespace screen_check {

// Drawing order: world drawables by sorting layer and order, overlay canvases
// after them; inside one canvas, hierarchy order. Two world drawables with
// the same layer and order have no known order between them.
struct DrawOrder {
    int band = 0, layer = 0, order = 0;
    const void* canvas = nullptr;  // the root canvas, null in the world
    int sequence = 0;              // hierarchy position within that canvas
};
// -1: a is drawn first, 1: b is, 0: unknown.
int Compare(const DrawOrder& a, const DrawOrder& b);

struct Element {
    enum class Kind { Text, Image };
    Kind kind = Kind::Image;
    std::string path;  // object names from the root, "Card[1]" among same-named siblings
    DrawOrder order;
    // Screen pixels (origin lower-left). An image: what it covers. A text: the
    // box it is laid out in (a world label with a width has that span; one
    // without has none).
    engine::Rect box;
    bool hasBox = false;
    float alpha = 0;  // images: the most opaque part
    // Images: under the pointer's hold (a die dragged), drawn over whatever it passes.
    bool held = false;
    // Texts only.
    std::string text;
    std::vector<engine::Rect> ink;  // one per drawn run: its glyphs' height band
    int pixelSize = 0;              // the smallest size a run is drawn at
    engine::Vec2 needed;            // the laid-out size in pixels, to compare with the box
    bool splitWord = false;         // a word broken between characters
};

// Every text and image the current frame draws: sprites and world labels,
// canvas images and labels, laid out with the fonts FontMetrics::Current()
// gives. Particles and lines are passing effects and are left out.
std::vector<Element> Inspect();

// Smallest size text may be drawn at on screen, in pixels.
inline constexpr int kMinTextPixels = 12;

// What the player sees of them: anything drawn before the last image that
// covers the whole window (a modal backdrop, a loading screen) is hidden by
// it, and what lies wholly off the window is not seen.
std::vector<const Element*> Visible(const std::vector<Element>& elements, engine::Vec2 window);

// The rules over the visible elements, one message per fault, naming the
// element, the rule and the figures. An image overlapping a text is its
// background when drawn below it and holding all of it (a panel, a card, a
// button behind its caption); one drawn below such a background (a badge
// under a count's own backdrop), or lying inside one without being another
// text's panel (a bar's fill in its track), is part of it. Any other image is
// an icon in the text's way, drawn over it or under it.
std::vector<std::string> Check(const std::vector<Element>& elements, engine::Vec2 window);

}  // namespace screen_check
