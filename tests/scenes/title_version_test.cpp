// The title names the build in its bottom right corner, for bug reports.
#include <gtest/gtest.h>

#include <string>

#include "engine/build_info.h"
#include "engine/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "support/app_fixture.h"
#include "support/object_lookup.h"

namespace {

// Opens the title scene, looks up the version label under its canvas, then compares its text with
// the engine's build version and its screen rectangle with the window's size.
class TitleVersion : public testing_support::AppFixture {};

TEST_F(TitleVersion, TheVersionSitsSmallInTheBottomRightCorner) {
    OpenGameScene("Title");
    RunFrames(2);
    engine::GameObject* canvas = engine::World::Instance().Find("TitleCanvas");
    // The asserts end the test on a failed lookup, before the pointer is dereferenced.
    ASSERT_NE(canvas, nullptr);
    engine::GameObject* version = testing_support::Child(*canvas, "Version");
    ASSERT_NE(version, nullptr);
    const auto* text = version->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, std::string(engine::GameVersion()));
    // Screen rectangles run from the bottom left.
    const engine::Rect r = engine::RectTransform::Of(*version).GetScreenRect();
    // The left edge is tested, so a label stretched across the window fails even with
    // right-aligned text; at width 1280 it must start beyond 768.
    EXPECT_GT(r.x, engine::Screen::width() * 0.6f);
    EXPECT_LT(r.y + r.h, engine::Screen::height() * 0.15f);
    EXPECT_GE(r.x + r.w, 0);
    EXPECT_LE(r.x + r.w, static_cast<float>(engine::Screen::width()));
}

}  // namespace
