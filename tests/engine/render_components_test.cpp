// World components seen through a known camera: where sprites, lines, texts and
// particles land on the screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/render/drawable.h"
#include "engine/render/font_metrics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "support/app_fixture.h"
#include "support/main_camera.h"

namespace {

using engine::DrawLine;
using engine::DrawQuad;
using engine::DrawText;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// 800x600 screen, camera at (1, 0) with orthographicSize 3: 100 pixels a unit,
// world (1, 0) at the screen's centre (400, 300).
class RenderComponents : public testing_support::AppFixture {
protected:
    // The base fixture is set up first, then the screen, metrics, sprites and camera are brought
    // to known values. The pixel figures expected below depend on every one of these.
    void SetUp() override {
        AppFixture::SetUp();
        engine::Screen::SetSize(800, 600);
        // With no font metrics set, text is measured by fixed estimates, so the text positions
        // don't depend on a font file.
        engine::FontMetrics::Set(nullptr);
        engine::SpriteLibrary::Instance().Clear();
        testing_support::AddMainCamera(3).transform().SetPosition({1, 0, -10});
        engine::Image image;
        image.width = 50;
        image.height = 100;
        image.rgba.assign(50 * 100 * 4, 255);
        sprite = engine::SpriteLibrary::Instance().Add("tall", image);
    }
    // The screen size and sprite library are shared with other tests, so both are put back after
    // the base fixture has cleaned up.
    void TearDown() override {
        AppFixture::TearDown();
        engine::SpriteLibrary::Instance().Clear();
        engine::Screen::SetSize(1280, 720);
    }
    // Builds a fresh draw list and returns copies of the commands of type T, in list order. Since
    // it builds the frame itself, a changed component field shows in the next call without running
    // a frame.
    template <class T>
    std::vector<T> Drawn() {
        engine::DrawList list;
        engine::RenderWorld::Instance().BuildFrame(list);
        std::vector<T> out;
        for (auto& c : list.commands)
            if (auto* item = std::get_if<T>(&c.item)) out.push_back(*item);
        return out;
    }
    const engine::Sprite* sprite = nullptr;
};

TEST_F(RenderComponents, SpriteLandsAtItsWorldPlaceScaleAndPivot) {
    struct Case {
        const char* name;
        Vec3 position, scale;
        Vec2 pivot;
        bool flipX;
        std::optional<Vec2> size;
        engine::Rect dest;
        bool flipped;
    };
    // Screen y grows upwards from the bottom. For "moved and stretched", (2, 1) lands at 400 + 100
    // = 500 and 300 + 100 = 400; the 50x100 sprite becomes 100x100, and a centred pivot takes off
    // half of each, giving 450, 350. For "size override" the size is in units: 1 by 2 gives 100 by
    // 200 pixels, whatever the image measures.
    const Case cases[] = {
        {"centred", {1, 0, 0}, {1, 1, 1}, {0.5f, 0.5f}, false, {}, {375, 250, 50, 100}, false},
        {"moved and stretched",
         {2, 1, 0},
         {2, 1, 1},
         {0.5f, 0.5f},
         false,
         {},
         {450, 350, 100, 100},
         false},
        {"pivot at the foot", {1, 0, 0}, {1, 1, 1}, {0, 0}, false, {}, {400, 300, 50, 100}, false},
        // A flip mirrors about the pivot, as does a negative scale.
        {"flipped about the pivot",
         {1, 0, 0},
         {1, 1, 1},
         {0, 0},
         true,
         {},
         {350, 300, 50, 100},
         true},
        {"negative scale", {1, 0, 0}, {-1, 1, 1}, {0, 0}, false, {}, {350, 300, 50, 100}, true},
        {"flip and negative scale cancel",
         {1, 0, 0},
         {-1, 1, 1},
         {0, 0},
         true,
         {},
         {400, 300, 50, 100},
         false},
        {"size override",
         {0, 0, 0},
         {1, 1, 1},
         {0.5f, 0.5f},
         false,
         Vec2{1, 2},
         {250, 200, 100, 200},
         false},
    };
    for (const Case& c : cases) {
        engine::Image image;
        image.width = 50;
        image.height = 100;
        image.rgba.assign(50 * 100 * 4, 255);
        // At 100 image pixels a unit, and 100 screen pixels a unit, an unscaled sprite keeps its
        // own 50x100 size.
        const engine::Sprite* s =
            engine::SpriteLibrary::Instance().Add(c.name, image, 100, c.pivot);
        auto& g = GameObject::Create(c.name);
        g.transform().SetPosition(c.position);
        g.transform().SetLocalScale(c.scale);
        auto& r = g.AddComponent<engine::SpriteRenderer>();
        r.spriteName = c.name;
        r.flipX = c.flipX;
        r.size = c.size;
        auto quads = Drawn<DrawQuad>();
        ASSERT_EQ(quads.size(), 1u) << c.name;
        const DrawQuad& q = quads[0];
        EXPECT_EQ(q.texture, s->texture) << c.name;
        EXPECT_FLOAT_EQ(q.dest.x, c.dest.x) << c.name;
        EXPECT_FLOAT_EQ(q.dest.y, c.dest.y) << c.name;
        EXPECT_FLOAT_EQ(q.dest.w, c.dest.w) << c.name;
        EXPECT_FLOAT_EQ(q.dest.h, c.dest.h) << c.name;
        EXPECT_EQ(q.flipX, c.flipped) << c.name;
        // Needed before the next case, which expects exactly one quad in the frame.
        g.SetActive(false);  // leaves the draw list at once
    }
    EXPECT_TRUE(Drawn<DrawQuad>().empty());
}

TEST_F(RenderComponents, SpriteCarriesTintRotationAndDissolve) {
    auto& parent = GameObject::Create("parent");
    parent.transform().SetLocalRotation(20);
    auto& g = GameObject::Create("child", &parent.transform());
    // Rotations add up through the parent: 20 + 10 = 30 degrees.
    g.transform().SetLocalRotation(10);
    auto& r = g.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(sprite);
    r.color = {1, 0, 0, 0.5f};
    auto q = Drawn<DrawQuad>().at(0);
    EXPECT_FLOAT_EQ(q.rotation, 30);
    EXPECT_EQ(q.color, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(q.texture, sprite->texture);

    // A partly dissolved sprite is drawn with a different texture, which the library supplies for
    // that amount. At 1 nothing is left and no quad is drawn at all.
    r.dissolveAmount = 0.5f;
    q = Drawn<DrawQuad>().at(0);
    EXPECT_EQ(q.texture, engine::SpriteLibrary::Instance().Dissolved(sprite->texture, 0.5f));
    EXPECT_NE(q.texture, sprite->texture);
    r.dissolveAmount = 1;
    EXPECT_TRUE(Drawn<DrawQuad>().empty());

    r.dissolveAmount = 0;
    // Dissolve is set back to 0 first, so the empty list here can only come from the disabled
    // component.
    r.SetEnabled(false);
    EXPECT_TRUE(Drawn<DrawQuad>().empty());
    r.SetEnabled(true);
    EXPECT_EQ(Drawn<DrawQuad>().size(), 1u);
    engine::Destroy(&g);
    // Destroy is given a frame to take effect before the list is checked.
    RunFrames(1);
    EXPECT_TRUE(Drawn<DrawQuad>().empty());
}

// A bad name still draws one quad, with the library's fallback texture, and leaves one warning in
// the log.
TEST_F(RenderComponents, MissingSpriteNameDrawsTheFallback) {
    auto& r = GameObject::Create("lost").AddComponent<engine::SpriteRenderer>();
    r.spriteName = "no_such_art";
    auto quads = Drawn<DrawQuad>();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, engine::SpriteLibrary::Instance().Fallback()->texture);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Sprite not found: no_such_art"), 1);
}

TEST_F(RenderComponents, LineGoesToScreenPixelsWithWidthInUnits) {
    auto& g = GameObject::Create("path");
    g.transform().SetPosition({1, 1, 0});
    auto& line = g.AddComponent<engine::LineRenderer>();
    // By default points are world positions and the object's own place is ignored: (0, 0) lands at
    // 400 - 100 = 300, 300 and (2, 1) at 500, 400. The width is 0.05 * 100 = 5 pixels.
    line.points = {{0, 0, 0}, {2, 1, 0}};
    line.width = 0.05f;
    line.color = {0, 1, 0, 1};
    auto lines = Drawn<DrawLine>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points, (std::vector<Vec2>{{300, 300}, {500, 400}}));
    EXPECT_FLOAT_EQ(lines[0].width, 5);
    EXPECT_EQ(lines[0].color, (engine::Color{0, 1, 0, 1}));

    line.useWorldSpace = false;  // now relative to the object at (1, 1)
    // The object's position is now added: (0, 0) becomes (1, 1), at 400, 400, and (2, 1) becomes
    // (3, 2), at 600, 500.
    EXPECT_EQ(Drawn<DrawLine>().at(0).points, (std::vector<Vec2>{{400, 400}, {600, 500}}));
}

TEST_F(RenderComponents, TextIsAlignedOnItsAnchorAndSizedInUnits) {
    // Estimate metrics at 20 px: 11 px a character, lines 24 px, ascent 16 px.
    auto& g = GameObject::Create("label");
    auto& text = g.AddComponent<engine::TextRenderer>();
    g.transform().SetPosition({1, 0, 0});
    text.text = "abcd";
    // 0.2 units at 100 pixels a unit gives the 20 pixel size.
    text.fontSize = 0.2f;
    text.color = {1, 1, 0, 1};
    struct Case {
        engine::TextAlignment alignment;
        float x;
    };
    // "abcd" is 4 * 11 = 44 pixels wide. Centred it starts at 400 - 22 = 378, left-aligned at the
    // anchor, and right-aligned at 400 - 44 = 356.
    for (Case c : {Case{engine::TextAlignment::Center, 378}, Case{engine::TextAlignment::Left, 400},
                   Case{engine::TextAlignment::Right, 356}}) {
        text.alignment = c.alignment;
        auto texts = Drawn<DrawText>();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].pixelSize, 20);
        EXPECT_FLOAT_EQ(texts[0].position.x, c.x);
        // The y given is the baseline: a 24 pixel block centred on 300 has its top at 312, and the
        // 16 pixel ascent brings that down to 296.
        EXPECT_FLOAT_EQ(texts[0].position.y, 296);  // block centred on y = 300
        EXPECT_EQ(texts[0].font, engine::kFontRegular);
        EXPECT_EQ(texts[0].color, (engine::Color{1, 1, 0, 1}));
    }

    // Each line becomes its own draw command. Two lines make a 48 pixel block with its top at 324,
    // so the baselines are 324 - 16 = 308 and, one line lower, 284.
    text.text = "ab\ncdef";
    text.alignment = engine::TextAlignment::Left;
    auto texts = Drawn<DrawText>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "ab");
    EXPECT_EQ(texts[1].text, "cdef");
    EXPECT_FLOAT_EQ(texts[0].position.y, 308);
    EXPECT_FLOAT_EQ(texts[1].position.y, 284);

    g.transform().SetLocalScale({2, 2, 1});
    // The object's scale multiplies the font size: 20 * 2 = 40.
    EXPECT_EQ(Drawn<DrawText>().at(0).pixelSize, 40);
}

TEST_F(RenderComponents, ParticlesBurstFallFadeAndDie) {
    auto& g = GameObject::Create("sparks");
    g.transform().SetPosition({1, 0, 0});
    auto& fx = g.AddComponent<engine::ParticleEmitter>();
    fx.burstCount = 12;
    fx.lifetime = 0.5f;
    // With no starting speed, gravity alone moves the particles, so any change in height is the
    // fall.
    fx.speed = 0;
    fx.gravity = 8;
    fx.startColor = {1, 0.5f, 0, 1};
    fx.endColor = {1, 0.5f, 0, 0};
    fx.startSize = 0.1f;
    fx.endSize = 0.1f;
    fx.Play();
    // The burst is there as soon as Play returns, before any frame has run.
    EXPECT_EQ(fx.particleCount(), 12);
    EXPECT_FALSE(fx.isEmitting());  // a burst only

    // Half of the 0.5 second lifetime, so alpha, going from 1 to 0, is near 0.5. The bounds below
    // are wide because time advances in frames.
    RunFor(0.25f);
    auto quads = Drawn<DrawQuad>();
    ASSERT_EQ(quads.size(), 12u);
    for (const DrawQuad& q : quads) {
        EXPECT_FLOAT_EQ(q.dest.w, 10);
        // A particle is 0.1 units, or 10 pixels, across, so adding 5 to the lower edge gives its
        // centre. The emitter itself is at y = 300.
        EXPECT_LT(q.dest.y + 5, 300);  // fallen below the emitter
        EXPECT_GT(q.color.a, 0.3f);
        EXPECT_LT(q.color.a, 0.7f);  // about half faded
    }

    // 0.25 + 0.3 = 0.55 seconds, just past the lifetime. With its particles gone and nothing being
    // emitted, the effect no longer counts as alive.
    RunFor(0.3f);
    EXPECT_EQ(fx.particleCount(), 0);
    EXPECT_FALSE(fx.isAlive());
    EXPECT_TRUE(Drawn<DrawQuad>().empty());
}

TEST_F(RenderComponents, ParticlesStreamAtTheirRateUntilStopped) {
    auto& fx = GameObject::Create("smoke").AddComponent<engine::ParticleEmitter>();
    fx.burstCount = 0;
    fx.rate = 60;
    // Far longer than the one second run here, so no particle dies of age and the count shows
    // emission alone.
    fx.lifetime = 10;
    fx.Play();
    RunFor(0.5f);
    // 60 a second for half a second is 30; one either way allows for where the frames fall.
    EXPECT_NEAR(fx.particleCount(), 30, 1);
    // A plain Stop ends the stream but lets existing particles live on, so the count holds and the
    // effect stays alive. Stop(true) removes them as well.
    fx.Stop();
    RunFor(0.5f);
    EXPECT_NEAR(fx.particleCount(), 30, 1);
    EXPECT_TRUE(fx.isAlive());
    fx.Stop(true);
    EXPECT_FALSE(fx.isAlive());
}

}  // namespace
