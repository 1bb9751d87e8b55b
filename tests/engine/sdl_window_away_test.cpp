// The window's focus and minimising as SDL reports them reach the app as a
// pause: on a desktop that is what the background is on a phone.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/application.h"
#include "engine/localization.h"
#include "engine/sdl/sdl_platform.h"

namespace {

TEST(SdlWindowAway, FocusLossAndMinimisingPauseTheAppUntilBothAreOver) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::SdlPlatform sdl("Dice Squad", 320, 240);
    ASSERT_TRUE(sdl.ok());
    engine::Localization::Instance().SetSystemLanguages({});  // the test's own LANG aside
    engine::Application app(sdl);
    auto send = [&](SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(what);
        SDL_PushEvent(&e);
        sdl.PollEvents();
    };
    ASSERT_FALSE(app.paused());
    send(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(app.paused());
    send(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(app.paused());

    send(SDL_WINDOWEVENT_MINIMIZED);
    send(SDL_WINDOWEVENT_FOCUS_LOST);
    send(SDL_WINDOWEVENT_FOCUS_GAINED);  // back in focus, still down
    EXPECT_TRUE(app.paused());
    send(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(app.paused());
}

}  // namespace
