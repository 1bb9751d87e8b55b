// Labels laid out with the estimating metrics: a character is 0.55 of the
// size wide, a line 1.2 of the size high, the baseline 0.8 below a line's top.
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "ui_fixture.h"

namespace {

using engine::DrawQuad;
using engine::DrawText;
using engine::Text;
using engine::TextAnchor;

class UiText : public ui_test::UiFixture {
protected:
    // A label of the given size centred on the screen (960, 540).
    Text& MakeLabel(const std::string& s, engine::Vec2 size, int fontSize = 10) {
        auto& canvas = MakeCanvas();
        auto& rt = Element("label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        Text& t = rt.gameObject().AddComponent<Text>();
        t.text = s;
        t.fontSize = fontSize;
        return t;
    }
    static std::vector<std::string> LineTexts(Text& t) {
        std::vector<std::string> out;
        for (const auto& line : t.lines()) {
            std::string s;
            for (const auto& run : line.runs) s += run.text;
            out.push_back(s);
        }
        return out;
    }
};

TEST_F(UiText, WrapsBetweenWordsAndAlignsEachLine) {
    // Words of 22 and spaces of 5.5: two words fit in 50, the third wraps.
    Text& t = MakeLabel("aaaa bbbb cccc", {100, 60});
    t.wrap = false;
    EXPECT_EQ(LineTexts(t), (std::vector<std::string>{"aaaa bbbb cccc"}));
    t.rectTransform().sizeDelta = {50, 60};
    t.wrap = true;
    EXPECT_EQ(LineTexts(t), (std::vector<std::string>{"aaaa bbbb", "cccc"}));
    t.text = "aaaaaaaaaaaa";  // 66 wide, wider than the whole line: split
    EXPECT_EQ(LineTexts(t), (std::vector<std::string>{"aaaaaaaaa", "aaa"}));
    t.text = "aaaa bbbb cccc";

    struct Case {
        TextAnchor alignment;
        float x1, x2;  // left ends of the two lines
        float baseline1;
    };
    // The rectangle spans x 935..985 and y 510..570; the two lines are 49.5
    // and 22 wide, 24 high together.
    for (Case c : {Case{TextAnchor::UpperLeft, 935, 935, 570 - 8},
                   Case{TextAnchor::MiddleCenter, 935.25f, 949, 552 - 8},
                   Case{TextAnchor::LowerRight, 935.5f, 963, 534 - 8}}) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        t.alignment = c.alignment;
        auto texts = Items<DrawText>(Draw());
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, "aaaa bbbb");
        EXPECT_EQ(texts[0].pixelSize, 10);
        EXPECT_NEAR(texts[0].position.x, c.x1, 1e-3f);
        EXPECT_NEAR(texts[0].position.y, c.baseline1, 1e-3f);
        EXPECT_NEAR(texts[1].position.x, c.x2, 1e-3f);
        EXPECT_NEAR(texts[1].position.y, c.baseline1 - 12, 1e-3f);
    }
}

TEST_F(UiText, AutoSizePicksTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        engine::Vec2 size;
        int expected;
        size_t lines;
    };
    Case cases[] = {
        {"abcdefghij", {100, 30}, 18, 1},   // width bound: 10 x 0.55 x 18 = 99
        {"abcde abcde", {100, 60}, 25, 2},  // wrapping lets it grow until two lines fill 60
        {"abcdefghij", {100, 200}, 18, 1},  // never by splitting a word
        {"abcdefghijklmnopqrstuvwxyz",
         {20, 20},
         8,
         7},  // nothing fits: the minimum, four letters a line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::World::Instance().Clear();
        Text& t = MakeLabel(c.text, c.size);
        t.autoSize = true;
        t.fontSizeMin = 8;
        t.fontSizeMax = 40;
        EXPECT_EQ(t.renderedFontSize(), c.expected);
        EXPECT_EQ(t.lines().size(), c.lines);
        EXPECT_EQ(Items<DrawText>(Draw()).front().pixelSize, c.expected);
    }
}

TEST_F(UiText, RichTagsGiveIconsColoursAndBold) {
    engine::Image pixels;
    pixels.width = 20;
    pixels.height = 10;
    pixels.rgba.assign(20 * 10 * 4, 255);
    const engine::Sprite* coin = engine::SpriteLibrary::Instance().Add("ui-test-coin", pixels);
    Text& t = MakeLabel("<b>Pay</b> <sprite name=\"ui-test-coin\"><color=#FF000080>12</color> <i>",
                        {400, 40});
    t.color = {1, 1, 1, 0.5f};

    auto list = Draw();
    auto texts = Items<DrawText>(list);
    auto quads = Items<DrawQuad>(list);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Pay");
    EXPECT_EQ(texts[0].font, engine::kFontBold);
    EXPECT_NEAR(texts[0].position.x, 760, 1e-3f);
    // The icon: one line (12) high, twice as wide as high, after "Pay ".
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, coin->texture);
    ui_test::ExpectRect(quads[0].dest, {760 + 22, 560 - 12, 24, 12});
    EXPECT_EQ(texts[1].text, "12");
    EXPECT_NEAR(texts[1].position.x, 760 + 22 + 24, 1e-3f);
    EXPECT_EQ(texts[1].color.r, 1);
    EXPECT_EQ(texts[1].color.g, 0);
    EXPECT_NEAR(texts[1].color.a, 128.0f / 255.0f * 0.5f,
                1e-5f);  // the tag's alpha times the label's
    // An unknown tag stays as written.
    EXPECT_EQ(texts[2].text, " <i>");
    EXPECT_EQ(texts[2].font, engine::kFontRegular);
    EXPECT_EQ(t.characterCount(), 3 + 1 + 1 + 2 + 1 + 3);

    // Glyph quads for the letters (no spaces), icon quads apart.
    auto meshes = t.meshes();
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0].vertices.size(), 4u * (3 + 2 + 3));
    EXPECT_EQ(meshes[0].colors.size(), meshes[0].vertices.size());
    EXPECT_EQ(meshes[1].vertices.size(), 4u);
}

TEST_F(UiText, ReportsEachNewTextOnce) {
    std::vector<std::string> seen;
    int id = Text::textChanged().AddListener([&seen](Text& t) { seen.push_back(t.text); });
    Text& t = MakeLabel("one", {100, 20});
    RunFrames(2);
    t.text = "two";
    RunFrames(1);
    t.SetText("two");
    t.fontSize = 12;  // a new layout, the same text
    RunFrames(2);
    t.text.clear();
    RunFrames(1);
    Text::textChanged().RemoveListener(id);
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two", ""}));
}

}  // namespace
