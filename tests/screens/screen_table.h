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
};

// One row per screen. To add a screen, add a row in screen_table.cpp: it is
// then checked and pictured at every size and in every language.
std::span<const Row> Rows();

struct WindowSize {
    int w, h;
};
// A wide and a 4:3 window.
std::span<const WindowSize> Sizes();
// The shipped languages (the screen check keeps the list whole).
std::span<const std::string> Languages();

}  // namespace screen_table
