// Render on demand through the headless platform: a frame is presented only
// when its picture differs from the last one presented, while the game's own
// frames (logic, time) go on every frame.
#include <gtest/gtest.h>

#include <functional>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/render/drawable.h"
#include "engine/render/font_metrics.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/time.h"
#include "engine/transform_tweens.h"
#include "support/app_fixture.h"
#include "support/main_camera.h"

namespace {

using engine::GameObject;

engine::Image Filled(std::uint8_t grey) {
    engine::Image image;
    image.width = image.height = 8;
    image.rgba.assign(8 * 8 * 4, grey);
    return image;
}

// A camera, one sprite and one world label; presenting on.
class RenderOnDemand : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::Screen::SetSize(800, 600);
        engine::FontMetrics::Set(nullptr);
        engine::SpriteLibrary::Instance().Clear();
        testing_support::AddMainCamera(3);
        engine::SpriteLibrary::Instance().Add("dot", Filled(200));
        auto& s = GameObject::Create("Dot");
        sprite = &s.AddComponent<engine::SpriteRenderer>();
        sprite->spriteName = "dot";
        auto& l = GameObject::Create("Label");
        label = &l.AddComponent<engine::TextRenderer>();
        label->text = "12";
        platform.SetPresenting(true);
    }
    void TearDown() override {
        AppFixture::TearDown();
        engine::SpriteLibrary::Instance().Clear();
        engine::Screen::SetSize(1280, 720);
    }
    long presents() const { return platform.presentCount(); }

    engine::SpriteRenderer* sprite = nullptr;
    engine::TextRenderer* label = nullptr;
};

TEST_F(RenderOnDemand, StillScenePresentsOnceWhileTheFramesGoOn) {
    RunFrames(1);
    EXPECT_EQ(presents(), 1);
    long frame = engine::Time::frameCount();
    RunFrames(30);
    EXPECT_EQ(presents(), 1);
    EXPECT_EQ(engine::Time::frameCount(), frame + 30);  // nothing waits for a present
    // What was presented is still the picture of the scene as it stands.
    engine::DrawList now;
    engine::RenderWorld::Instance().BuildFrame(now);
    EXPECT_EQ(platform.presented(), now);
    EXPECT_FALSE(now.commands.empty());
}

TEST_F(RenderOnDemand, EachChangePresentsOneNewFrameThenRests) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"sprite moved", [&] { sprite->transform().SetPosition({0.5f, 0, 0}); }},
        {"sprite tinted", [&] { sprite->color = {1, 0, 0, 1}; }},
        {"text changed", [&] { label->text = "13"; }},
        {"picture redrawn in place", [&] { engine::SpriteLibrary::Instance().Add("dot", Filled(90)); }},
        {"window resized", [&] { platform.Resize(1024, 768); }},
        {"window exposed", [&] { platform.Expose(); }},
    };
    RunFrames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        long before = presents();
        c.change();
        RunFrames(1);
        EXPECT_EQ(presents(), before + 1);
        RunFrames(10);
        EXPECT_EQ(presents(), before + 1);
    }
}

TEST_F(RenderOnDemand, ATweenPresentsEveryFrameUntilItEnds) {
    RunFrames(2);
    long before = presents();
    engine::TransformTweens::Move(sprite->transform(), {2, 1, 0}, 0.5f);
    RunFrames(20);  // well inside the tween
    EXPECT_EQ(presents(), before + 20);
    RunFrames(30);  // past its end
    long settled = presents();
    RunFrames(20);
    EXPECT_EQ(presents(), settled);
}

}  // namespace
