// The floating number's flight: sideways jitter, rise and fall, fade, hide.
#include "battle/floating_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/style.h"
#include "engine/game_object.h"
#include "engine/render/text_renderer.h"
#include "engine/world.h"
#include "support/app_fixture.h"

namespace {

using engine::GameObject;
using Type = FloatingText::TextType;

// Keeps the renderer of the number built last in label, because FloatingText shows its colour,
// text and fade only through it.
class FloatingNumbers : public testing_support::AppFixture {
protected:
    // Number stands at (1, 2, 0), and the flight test measures its jitter and height from that
    // point. Calling it again repoints label to the new object's renderer.
    FloatingText& Number() {
        engine::BuildScope scope;
        auto& g = GameObject::Create("Number");
        g.transform().SetLocalPosition({1, 2, 0});
        label = &g.AddComponent<engine::TextRenderer>();
        return g.AddComponent<FloatingText>();
    }
    engine::TextRenderer* label = nullptr;
};

TEST_F(FloatingNumbers, ColourByType) {
    FloatingText& n = Number();
    EXPECT_FALSE(n.gameObject().activeSelf());  // hidden until shown
    const std::pair<Type, engine::Color> cases[] = {{Type::Damage, style::kDamageNumber},
                                                    {Type::Block, style::kBlockNumber},
                                                    {Type::Heal, style::kHealNumber}};
    for (auto [type, colour] : cases) {
        n.Show("7", type);
        EXPECT_EQ(label->color, colour);
        EXPECT_EQ(label->text, "7");
    }
}

TEST_F(FloatingNumbers, RisesFallsFadesAndHides) {
    RunFrames(1);
    FloatingText& n = Number();
    // The sideways offset is random, so one Show proves little. Twenty in a row also show that a
    // new Show starts from the placed position and not from the last one, or the offsets would add
    // up and leave the disc.
    for (int shown = 0; shown < 20; ++shown) {
        n.Show("3", Type::Damage);
        engine::Vec3 p = n.transform().localPosition();
        EXPECT_FLOAT_EQ(p.y, 2);
        EXPECT_LE(std::hypot(p.x - 1, p.z), 2.0f + 1e-5f);  // within the jitter disc
    }
    const engine::Vec3 start = n.transform().localPosition();
    EXPECT_TRUE(n.gameObject().activeSelf());

    RunFor(0.46f);  // the top of the flight
    EXPECT_NEAR(n.transform().localPosition().y - start.y, 1.03f, 0.06f);
    EXPECT_EQ(n.transform().localPosition().x, start.x);
    // The fade is linear over 1.5 seconds, so at 0.46 the alpha is about 0.69.
    EXPECT_NEAR(label->color.a, 1 - 0.46f / 1.5f, 0.03f);
    RunFor(0.5f);
    EXPECT_LT(n.transform().localPosition().y - start.y, 0.2f);  // coming back down

    // The first flight is 0.96 s old here. If Show did not restart the clock, the next second
    // would take it to 1.96 s, past the 1.5 s end, and isShowing would already be false.
    n.Show("5", Type::Heal);  // starts over
    RunFor(1.0f);
    EXPECT_TRUE(n.isShowing());
    RunFor(0.55f);
    EXPECT_FALSE(n.isShowing());
    EXPECT_FALSE(n.gameObject().activeSelf());
}

}  // namespace
