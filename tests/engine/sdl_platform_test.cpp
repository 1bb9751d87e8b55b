// The SDL backend's rest: a frame that showed nothing new lets the loop sleep,
// and the sleep ends at the first event, which PollEvents then reads.
#include "engine/sdl/sdl_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input.h"

namespace {

TEST(SdlPlatformRest, AnUnchangedPictureRestsAndAnEventEndsTheWait) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    engine::SdlPlatform platform("rest", 64, 48);
    ASSERT_TRUE(platform.ok());
    platform.Present();
    EXPECT_FALSE(platform.PictureAtRest());  // the first picture is drawn
    platform.Present();
    EXPECT_TRUE(platform.PictureAtRest());

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.x = press.button.y = 5;
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    // Were the event not to end it, this wait would outlast the test's timeout.
    platform.WaitForEvent(900);
    engine::Input::BeginFrame();
    ASSERT_TRUE(platform.PollEvents());
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    engine::Input::Reset();
}

}  // namespace
