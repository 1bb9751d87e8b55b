// The screen check's rules on small made-up frames: each fault it must name,
// and the honest layouts it must let pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/screen_inspector.h"

namespace {

using screen_check::DrawOrder;
using screen_check::Element;

// Feeds hand-built lists of Element values to screen_check::Check and compares the messages that
// come back, so no app has to start. World and Ui supply draw orders, Image and Label build
// elements around them, and Overflowing and SplitWord alter a finished label. A table pairs every
// frame with the message pieces it must yield, and a single test walks it from top to bottom.
const int kCanvas = 0;  // stands for one overlay canvas

// The leading 0, against 1 in Ui, ranks world elements below canvas ones whatever their layer: the
// modal case relies on Ui(0) covering World(3).
DrawOrder World(int layer) {
    return {0, layer, 0, nullptr, 0};
}
DrawOrder Ui(int sequence) {
    return {1, 0, 0, &kCanvas, sequence};
}

Element Image(const std::string& path, engine::Rect box, DrawOrder order, float alpha = 1) {
    Element e;
    e.kind = Element::Kind::Image;
    e.path = path;
    e.box = box;
    e.hasBox = true;
    e.alpha = alpha;
    e.order = order;
    return e;
}

// A one-line label; it has a box when `box` is given a width.
Element Label(const std::string& path, engine::Rect ink, DrawOrder order, int px = 14,
              engine::Rect box = {}) {
    Element e;
    e.kind = Element::Kind::Text;
    e.path = path;
    e.text = "Strike";
    e.ink = {ink};
    e.pixelSize = px;
    e.order = order;
    // The needed size equals the ink, so a label fits by default: the caption needs 60x14 in a
    // 100x40 box.
    e.needed = {ink.w, ink.h};
    e.box = box;
    // A label without a box must not be measured against the 0 wide default: 'Title' needs 40x14,
    // yet its case expects the window fault alone.
    e.hasBox = box.w > 0;
    return e;
}

Element Overflowing(Element e, float neededWidth) {
    e.needed.x = neededWidth;
    return e;
}

// The needed size stays 60x14, well inside 100x40, so only the flag can raise the fault.
Element SplitWord(Element e) {
    e.splitWord = true;
    return e;
}

struct Case {
    const char* what;
    std::vector<Element> frame;
    std::vector<std::string> faults;  // a piece of each message, in order
};

TEST(ScreenRules, NameEachFaultAndPassHonestLayouts) {
    const engine::Rect button{10, 10, 100, 40};
    const engine::Rect caption{20, 20, 60, 14};
    // Overlap sizes follow from the rectangles: the caption spans x 20..80, y 20..34 and 'B' spans
    // x 70..110, y 24..38, so they share 10x10. The count that passes straddles its icon's edge at
    // x 40, but the backdrop between them, x 25..55, holds it whole; the health text likewise
    // crosses the fill's end at x 62 and lies inside the bar's back.
    const Case cases[] = {
        {"a caption on its button",
         {Image("Button", button, Ui(0)), Label("Button/Caption", caption, Ui(1), 14, button)},
         {}},
        {"text under 12 px",
         {Label("Card/Description", caption, World(3), 10)},
         {"'Card/Description' (\"Strike\") is too small: drawn at 10 px, the least is 12 px"}},
        {"text wider than its box",
         {Overflowing(Label("Caption", caption, Ui(1), 14, button), 130)},
         {"'Caption' (\"Strike\") does not fit its box: it needs 130x14 px, the box is 100x40 px"}},
        {"a word split to fit",
         {SplitWord(Label("Caption", caption, Ui(1), 14, button))},
         {"does not fit its box: a word is split, the box is 100 px wide"}},
        {"text running past the window's edge",
         {Label("Title", {180, 50, 40, 14}, Ui(1))},
         {"is clipped by the window: its text spans x 180..220, y 50..64 of 200x100 px"}},
        {"two labels on each other",
         {Label("A", caption, Ui(1)), Label("B", {70, 24, 40, 14}, Ui(2))},
         {"'A' (\"Strike\") overlaps text 'B' (\"Strike\") by 10x10 px"}},
        {"a badge drawn over a title",
         {Image("Card/Frame", {0, 0, 150, 90}, World(0)), Label("Card/Title", caption, World(3)),
          Image("Card/Energy", {10, 15, 20, 20}, World(4))},
         {"'Card/Title' (\"Strike\") overlaps icon 'Card/Energy' drawn over it by 10x14 px"}},
        {"an icon under a label that does not hold it",
         {Image("Icon", {70, 10, 30, 30}, Ui(0)), Label("Caption", caption, Ui(1))},
         {"overlaps icon 'Icon' drawn under it by 10x14 px"}},
        {"a count on the corner of its badge, over its own backdrop",
         {Image("Intent/Icon", {0, 0, 40, 40}, World(2)),
          Image("Intent/CountBackdrop", {25, 5, 30, 30}, World(3)),
          Label("Intent/Count", {30, 12, 16, 14}, World(4))},
         {}},
        {"a health figure over the end of the bar's fill",
         {Image("Bar/Back", {10, 10, 120, 24}, World(0)),
          Image("Bar/Fill", {12, 12, 50, 20}, World(1)),
          Label("Bar/Text", {45, 15, 40, 14}, World(5))},
         {}},
        {"a description running onto the next card",
         {Image("Background", {0, 0, 200, 100}, World(0)),
          Image("CardB/Frame", {100, 0, 90, 90}, World(1)),
          Label("CardB/Title", {120, 70, 40, 14}, World(3)),
          Label("CardA/Description", {60, 20, 60, 14}, World(3))},
         {"'CardA/Description' (\"Strike\") overlaps icon 'CardB/Frame' drawn under it by 20x14 "
          "px"}},
        {"a modal backdrop hides the board below it, not what is on it",
         {Label("Card/Title", caption, World(3), 9),
          Image("Panel/Dim", {0, 0, 200, 100}, Ui(0), 0.7f),
          Label("Panel/Title", {20, 60, 60, 14}, Ui(1), 9)},
         {"'Panel/Title' (\"Strike\") is too small"}},
        {"a card row waiting below the window",
         {Label("CardRow1/Card/Title", {20, -60, 60, 14}, World(3), 9)},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto faults = screen_check::Check(c.frame, {200, 100});
        // A surplus fault fails as well as a missing one. A mismatch ends the whole test here,
        // since the loop below indexes both lists with one counter; later cases then do not run.
        ASSERT_EQ(faults.size(), c.faults.size()) << (faults.empty() ? "" : faults.front());
        for (size_t i = 0; i < faults.size(); ++i)
            EXPECT_NE(faults[i].find(c.faults[i]), std::string::npos) << faults[i];
    }
}

}  // namespace
