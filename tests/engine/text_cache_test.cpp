// Text is measured (shaped) only when what shapes it changes: the string, the
// font, the size or the wrapping width; moving or tinting it costs nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/render/font_metrics.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/text.h"
#include "tests/engine/ui_fixture.h"
#include "support/main_camera.h"

namespace {

using engine::GameObject;

// Returns the estimate's own widths, so layout stays as it is without the counter; the only
// addition is a tally of the calls.
class CountingMetrics : public engine::EstimateFontMetrics {
public:
    float Width(std::string_view font, int px, std::string_view utf8) override {
        ++widths;
        return EstimateFontMetrics::Width(font, px, utf8);
    }
    int widths = 0;
};

class TextCache : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        metrics = std::make_shared<CountingMetrics>();
        engine::FontMetrics::Set(metrics);
        testing_support::AddMainCamera(5);
    }
    void TearDown() override {
        // The metrics are set through a static call and would outlive the fixture, so later tests
        // in the same process would still measure through this counter.
        engine::FontMetrics::Set(nullptr);
        UiFixture::TearDown();
    }
    // Measurements made by drawing one frame.
    int MeasuredByAFrame() {
        // The count restarts just before the draw, so measuring done in set-up or by the change
        // itself is left out.
        metrics->widths = 0;
        Draw();
        return metrics->widths;
    }
    struct Case {
        const char* what;
        std::function<void()> change;
        // True if the next draw has to measure again after the change.
        bool reshapes;
    };
    // The first draw takes the initial measuring. After that the changes add up: each case starts
    // from the state the one before it left, so a new case must differ from that state and not
    // just from the initial one.
    void Check(const Case* begin, const Case* end) {
        MeasuredByAFrame();
        EXPECT_EQ(MeasuredByAFrame(), 0) << "an unchanged frame measured text";
        for (const Case* c = begin; c != end; ++c) {
            SCOPED_TRACE(c->what);
            c->change();
            // Any count above zero will do, since how many widths one shaping asks for is the
            // layout's affair.
            if (c->reshapes)
                EXPECT_GT(MeasuredByAFrame(), 0);
            else
                EXPECT_EQ(MeasuredByAFrame(), 0);
            EXPECT_EQ(MeasuredByAFrame(), 0);  // and once only
        }
    }
    std::shared_ptr<CountingMetrics> metrics;
};

TEST_F(TextCache, LabelReshapesOnlyForStringFontSizeOrWidth) {
    auto& canvas = MakeCanvas();
    auto& rt = Element("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100});
    auto& text = rt.gameObject().AddComponent<engine::Text>();
    text.text = "Deal five damage to every enemy";
    const Case cases[] = {
        {"string", [&] { text.text = "Gain three block"; }, true},
        {"font size", [&] { text.fontSize = 20; }, true},
        {"font", [&] { text.font = engine::kFontBold; }, true},
        {"wrap width", [&] { rt.sizeDelta = {180, 100}; }, true},
        {"wrapping off", [&] { text.wrap = false; }, true},
        {"moved", [&] { rt.SetAnchoredPosition({40, -20}); }, false},
        {"recoloured", [&] { text.color = {1, 0, 0, 1}; }, false},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(TextCache, WorldTextReshapesOnlyForStringFontSizeOrWidth) {
    auto& g = GameObject::Create("Damage");
    auto& text = g.AddComponent<engine::TextRenderer>();
    text.text = "twelve points of damage";
    // Scale counts as size for world text: doubling it must measure again, though the string and
    // fontSize stay the same, while a move must not.
    const Case cases[] = {
        {"string", [&] { text.text = "nine points"; }, true},
        {"font size", [&] { text.fontSize = 0.8f; }, true},
        {"scaled", [&] { g.transform().SetLocalScale({2, 2, 1}); }, true},
        {"wrap width", [&] { text.maxWidth = 1.5f; }, true},
        {"moved", [&] { g.transform().SetPosition({1, 2, 0}); }, false},
        {"recoloured", [&] { text.color = {0, 1, 0, 0.5f}; }, false},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
