// The outline around a label's glyphs, drawn by the real software renderer,
// and the label's text changes it follows.
#include "ui/text_outline_effect.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/render/drawable.h"
#include "engine/render/font_metrics.h"
#include "engine/sdl/screenshot.h"
#include "engine/sdl/sdl_font_metrics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "support/app_fixture.h"

namespace {

using engine::GameObject;

class TextOutline : public testing_support::AppFixture {
protected:
    // The size equals the one passed to RenderToImage, and the real font metrics are in place
    // before the label is made, so layout and drawing agree on the glyphs.
    void SetUp() override {
        AppFixture::SetUp();
        engine::Screen::SetSize(640, 360);
        engine::FontMetrics::Set(engine::SdlFontMetrics::Shared());
        auto& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<engine::Canvas>();
        // A mid-blue ground, so black and white both stand out from it.
        auto& ground = GameObject::Create("Ground", &canvas.transform());
        engine::RectTransform::Of(ground).FillParent();
        ground.AddComponent<engine::UiImage>().color = {0.2f, 0.4f, 0.8f, 1};
        auto& g = GameObject::Create("Label", &canvas.transform());
        engine::RectTransform::Of(g).FillParent();
        label = &g.AddComponent<engine::Text>();
        label->fontSize = 240;
        label->color = {1, 1, 1, 1};
        label->alignment = engine::TextAnchor::MiddleCenter;
        label->SetText("HOW");
    }
    // The fixture is taken down while the metrics are still set; only then are the global metrics
    // and screen size put back for other tests.
    void TearDown() override {
        AppFixture::TearDown();
        engine::FontMetrics::Set(nullptr);
        engine::Screen::SetSize(1280, 720);
    }
    // Pixels of the frame close to opaque black and close to white.
    std::pair<int, int> BlackAndWhite() {
        // Runs a frame so that changes to the label or effect reach the draw list, then renders
        // that list in software.
        RunFrames(1);
        engine::DrawList list;
        engine::RenderWorld::Instance().BuildFrame(list);
        std::optional<engine::Image> shot = engine::RenderToImage(list, 640, 360);
        // An ASSERT cannot be used in a function that returns a value, so a failed render is
        // reported and counted as no pixels.
        EXPECT_TRUE(shot);
        if (!shot) return {0, 0};
        int black = 0, white = 0;
        // Steps through four bytes per pixel. The ground is about (51, 102, 204), so it counts as
        // neither black nor white.
        for (size_t i = 0; i + 3 < shot->rgba.size(); i += 4) {
            const auto* p = &shot->rgba[i];
            black += p[0] < 16 && p[1] < 16 && p[2] < 16;
            white += p[0] > 240 && p[1] > 240 && p[2] > 240;
        }
        return {black, white};
    }
    engine::Text* label = nullptr;
};

TEST_F(TextOutline, RingsTheGlyphsInBlackOnlyWhileEnabled) {
    // The bare label is the yardstick: with 5000 white pixels here, more than 4000 must remain
    // once the outline is on. An outline drawn over the letters would eat into them.
    auto [blackBare, whiteBare] = BlackAndWhite();
    EXPECT_EQ(blackBare, 0) << "nothing black is drawn without the effect";
    // Proves that the label was drawn at all; without this the comparison below could pass on an
    // empty picture.
    ASSERT_GT(whiteBare, 2000);

    auto& effect = label->gameObject().AddComponent<TextOutlineEffect>();
    auto [black, white] = BlackAndWhite();
    // A pixel-wide ring around three capitals at this size.
    EXPECT_GT(black, 150) << "the rim around the glyphs";
    // Behind the glyphs: the letters themselves stay (nearly) whole.
    EXPECT_GT(white, whiteBare * 8 / 10);

    effect.SetEnabled(false);
    // Disabling must take the ring away by the next frame.
    EXPECT_EQ(BlackAndWhite().first, 0);
}

TEST_F(TextOutline, LogsEachNewTextOfItsOwnLabelButNotAnEmptyOneNorOthers) {
    label->gameObject().AddComponent<TextOutlineEffect>();
    auto& other = GameObject::Create("Other", label->transform().parent());
    engine::RectTransform::Of(other).FillParent();
    auto& otherText = other.AddComponent<engine::Text>();
    RunFrames(1);
    const char* kMessage = "ApplyOutline called on Label";
    // The text the label already had counts as its first new one.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, kMessage), 1);

    otherText.SetText("elsewhere");
    RunFrames(1);
    label->SetText("");
    RunFrames(1);
    // Still 1: neither the other label's text nor the emptied one added a message.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, kMessage), 1);

    label->SetText("AGAIN");
    RunFrames(1);
    // Coming back from empty text counts as a change again.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, kMessage), 2);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "ApplyOutline called on Other"), 0);
}

}  // namespace
