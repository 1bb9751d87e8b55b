#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/sdl/sdl_platform.h"
#include "support/env_override.h"

namespace {

// The window takes the generated icon; a missing one is a warning, not a stop.
TEST(SdlWindowIcon, TheAppIconIsTakenAndAMissingOneIsAWarning) {
    testing_support::EnvOverride video("SDL_VIDEODRIVER", "dummy");
    engine::LogCapture log;
    engine::SdlPlatform platform("Dice Squad", 320, 240);
    ASSERT_TRUE(platform.ok());
    EXPECT_TRUE(platform.SetIcon(std::string(DICESQUAD_ASSET_DIR) + "/sprites/app_icon.png"));
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 0);

    EXPECT_FALSE(platform.SetIcon("/nonexistent/app_icon.png"));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning,
                                  "The window icon /nonexistent/app_icon.png could not be read"),
              1);
}

}  // namespace
