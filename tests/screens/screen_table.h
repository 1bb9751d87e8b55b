#pragma once
// Every screen and overlay of the game and how a fresh headless app brings it
// up: the screen check measures each row, the gallery takes its picture.
#include <functional>
#include <span>
#include <string>

#include "screens/screen_fixture.h"

namespace screen_table {

struct Row {
    const char* name;
    // The picture's file name in the gallery, before its size and language.
    const char* file;
    // A text the player must see once it is open (an object path, or the
    // start of one), so a screen hidden under another fails.
    const char* shows;
    std::function<void(ScreenFixture&)> open;
    // Checked at every window shape (half a 1080p screen, 21:9), not only
    // at the wide and the 4:3 one.
    bool everyShape = false;
};

// One row per screen. To add a screen, add a row in screen_table.cpp: it is
// then checked and pictured at every size and in every language.
std::span<const Row> Rows();

struct WindowSize {
    int w, h;
};
// A wide and a 4:3 window, the wide first.
std::span<const WindowSize> Sizes();
// The windows `row` is checked and pictured at: Sizes(), and with everyShape
// also half a 1080p screen (960x1080) and 21:9 (2560x1080).
std::span<const WindowSize> SizesOf(const Row& row);
// The picture's file name: the row's, then "_4x3" or "_WxH" for a window
// other than the wide one, then "_" and the language other than English.
std::string FileName(const Row& row, const WindowSize& size, const std::string& language);
// The shipped languages (the screen check keeps the list whole).
std::span<const std::string> Languages();

}  // namespace screen_table
