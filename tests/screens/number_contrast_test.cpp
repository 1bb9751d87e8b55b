// The floating numbers against what they rise over: the battle's backdrop on
// each map's tint, above every combatant, measured on the rendered frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "battle/floating_text.h"
#include "battle/health_bar.h"
#include "core/const_keys.h"
#include "engine/render/drawable.h"
#include "engine/sdl/screenshot.h"
#include "engine/world.h"
#include "screens/screen_fixture.h"
#include "screens/screen_inspector.h"

namespace {

// WCAG relative luminance of an sRGB colour (0..1 channels).
double Luminance(double r, double g, double b) {
    auto lin = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The mean luminance of a screen rectangle (origin lower-left) of the picture.
double BackdropLuminance(const engine::Image& image, engine::Rect r) {
    double sum = 0;
    int n = 0;
    for (int y = std::max(0, static_cast<int>(r.y));
         y < std::min(image.height, static_cast<int>(r.y + r.h)); ++y)
        for (int x = std::max(0, static_cast<int>(r.x));
             x < std::min(image.width, static_cast<int>(r.x + r.w)); ++x) {
            const std::uint8_t* p =
                &image.rgba[static_cast<size_t>(((image.height - 1 - y) * image.width + x) * 4)];
            sum += Luminance(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0);
            ++n;
        }
    return n ? sum / n : 0;
}

class NumberContrast : public ScreenFixture {};

// A number flies for a moment and is read at a glance: it keeps the 4.5:1 of
// body text to its backdrop, though it is drawn large.
TEST_F(NumberContrast, FloatingNumbersStandOutFromTheBattleOnEveryMap) {
    constexpr double kLeast = 4.5;
    Prepare(1280, 720, "en");
    std::string faults;
    for (int run = 0; run < 3; ++run) {
        Store().Save(ConstKeys::CURRENT_RUN, run);
        OpenBattle();
        // The board with no number up: what every number rises over.
        engine::DrawList frame;
        engine::RenderWorld::Instance().BuildFrame(frame);
        const auto backdrop = engine::RenderToImage(frame, 1280, 720);
        ASSERT_TRUE(backdrop);
        for (HealthBar* bar : engine::World::Instance().FindObjectsOfType<HealthBar>()) {
            const struct {
                FloatingText* number;
                FloatingText::TextType type;
                const char* kind;
            } numbers[] = {{bar->floatingText.Get(), FloatingText::TextType::Damage, "damage"},
                           {bar->floatingTextBlock.Get(), FloatingText::TextType::Block, "block"},
                           {bar->floatingText.Get(), FloatingText::TextType::Heal, "heal"}};
            for (const auto& n : numbers) {
                ASSERT_NE(n.number, nullptr);
                n.number->Show("88", n.type);
                const engine::Color colour =
                    n.number->gameObject().GetComponent<engine::TextRenderer>()->color;
                const screen_check::Element* shown = nullptr;
                const auto elements = screen_check::Inspect();
                for (const auto& e : elements)
                    if (e.kind == screen_check::Element::Kind::Text && e.text == "88") shown = &e;
                ASSERT_NE(shown, nullptr) << "the " << n.kind << " number does not show";
                const double ratio = Contrast(Luminance(colour.r, colour.g, colour.b),
                                              BackdropLuminance(*backdrop, shown->ink.front()));
                if (ratio < kLeast) {
                    char figures[64];
                    std::snprintf(figures, sizeof figures, "%.2f:1, the least is %.1f:1", ratio,
                                  kLeast);
                    faults += "map " + std::to_string(run) + ": the " + n.kind + " number '" +
                              shown->path + "' has a contrast of " + figures + "\n";
                }
                n.number->gameObject().SetActive(false);
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace
