#include <gtest/gtest.h>

#include <string>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/sdl/sdl_platform.h"
#include "support/env_override.h"

namespace {

// The window takes the generated icon once its first picture is up, so the
// start never waits for the decode; a missing one is a warning, not a stop.
TEST(SdlWindowIcon, TheAppIconFollowsTheFirstPictureAndAMissingOneIsAWarning) {
    testing_support::EnvOverride video("SDL_VIDEODRIVER", "dummy");
    engine::LogCapture log;
    engine::SdlPlatform platform("Dice Squad", 320, 240);
    ASSERT_TRUE(platform.ok());
    platform.SetIcon(std::string(DICESQUAD_ASSET_DIR) + "/sprites/app_icon.png");
    engine::Input::BeginFrame();
    platform.PollEvents();
    EXPECT_FALSE(platform.hasIcon());  // nothing on screen yet
    platform.Present();
    engine::Input::BeginFrame();
    platform.PollEvents();
    EXPECT_TRUE(platform.hasIcon());
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 0);

    engine::SdlPlatform other("Dice Squad", 320, 240);
    ASSERT_TRUE(other.ok());
    other.SetIcon("/nonexistent/app_icon.png");
    other.Present();
    engine::Input::BeginFrame();
    other.PollEvents();
    EXPECT_FALSE(other.hasIcon());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning,
                                  "The window icon /nonexistent/app_icon.png could not be read"),
              1);
    engine::Input::Reset();
}

}  // namespace
