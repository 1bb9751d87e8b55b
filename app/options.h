#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/log.h"

namespace app {

// The window sizes --size accepts, both ends included.
inline constexpr int kMinWidth = 320, kMinHeight = 240;
inline constexpr int kMaxWidth = 7680, kMaxHeight = 4320;

// What the command line asks for.
struct Options {
    bool headless = false;
    // A window whatever the saved full-screen setting says.
    bool windowed = false;
    long frames = -1;  // -1: until the player closes the window
    std::string scene;
    std::string screenshot;
    int width = 1280, height = 720;
    std::string saveDir;
    // The folder holding data/; looked up beside the executable when not given.
    std::optional<std::filesystem::path> dataDir;
    std::optional<unsigned long long> seed;
    // A language code of data/i18n/ to play in (kept, as the settings would).
    std::string language;
    engine::LogLevel logLevel = engine::LogLevel::Info;
    // A look at an outcome screen without playing: "gameover" or "runend".
    std::string outcome;
    // Only check the content, list what is wrong and exit.
    bool checkContent = false;
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    std::optional<Options> options;
    std::string error;  // names the flag and what is wrong, when options is empty
};

// Reads the flags (argv without the program name). Touches nothing: whether the
// folders exist is for the caller to find out.
ParsedOptions ParseOptions(std::span<const std::string> args);

// `program`: the name the game was started by ("dicesquad" when installed).
std::string UsageText(std::string_view program);
// What --version prints: the name, the version, the commit, the licence.
std::string VersionText(std::string_view program);

}  // namespace app
