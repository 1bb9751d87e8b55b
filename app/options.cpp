/*
 * Turns the argument list into an Options value or one error text, and builds the help and version
 * texts. ParseOptions walks the arguments once from left to right: a flag is split at '=' where it
 * has one, tried as a switch, then as a flag with a value that is checked before it is stored. The
 * first bad argument ends the walk. Rules that tie flags together come after it, and the usage
 * text takes its scene names and size bounds from the same constants the checks use.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/build_info.h"
#include "scenes/scene_registry.h"

namespace app {
namespace {

// The whole text as a number of type T, or nothing (no sign, spaces or tail).
template <typename T>
std::optional<T> WholeNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "60x" yields 60 with ptr on the x
    // and is refused; a number too large for T sets ec. It does accept a minus for signed types,
    // hence the last test, which needs the empty test before it because front() on empty text is
    // undefined.
    if (ec != std::errc() || ptr != end || text.empty() || text.front() == '-') return std::nullopt;
    return value;
}

std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');  // appended, not "\"" + text: g++ 12 warns falsely on that
    quoted.append(text).push_back('"');
    return quoted;
}

std::string SceneList() {
    std::string list;
    for (const char* name : scenes::kSceneNames) {
        if (!list.empty()) list += ", ";
        list += name;
    }
    return list;
}

bool IsScene(std::string_view name) {
    for (const char* s : scenes::kSceneNames)
        if (name == s) return true;
    return false;
}

}  // namespace

ParsedOptions ParseOptions(std::span<const std::string> args) {
    Options o;
    // Options itself starts with an empty scene, so the default is filled in here and --scene
    // replaces it.
    o.scene = scenes::kFirstScene;
    auto fail = [](std::string error) { return ParsedOptions{std::nullopt, std::move(error)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        // --flag=value is --flag value.
        const size_t equals = args[i].starts_with("--") ? args[i].find('=') : std::string::npos;
        // Without an '=', equals is npos and substr takes the whole argument. Only the first '='
        // splits: --screenshot=a=b.png gives the value a=b.png. A single-dash argument is not
        // split, so -h=1 ends up as an unknown flag.
        const std::string flag = args[i].substr(0, equals);
        const std::optional<std::string> attached =
            equals == std::string::npos ? std::nullopt
                                        : std::optional<std::string>(args[i].substr(equals + 1));
        static constexpr std::string_view kSwitches[] = {"--help", "-h", "--version", "--headless",
                                                         "--windowed", "--check-content"};
        // Must come before the switches are matched: flag no longer holds the attached part, so
        // --headless=0 would otherwise turn headless on.
        if (attached && std::find(std::begin(kSwitches), std::end(kSwitches), flag) != std::end(kSwitches))
            return fail(flag + " takes no value, got " + Quoted(*attached));
        if (flag == "--help" || flag == "-h") {
            o.help = true;
            // Returns at once, so arguments after --help are not looked at, while a bad one before
            // it has already failed. --version behaves the same way.
            return {o, {}};
        }
        if (flag == "--version") {
            o.version = true;
            return {o, {}};
        }
        if (flag == "--headless") {
            o.headless = true;
            continue;
        }
        if (flag == "--windowed") {
            o.windowed = true;
            continue;
        }
        if (flag == "--check-content") {
            o.checkContent = true;
            continue;
        }
        // Has to match the chain of branches below. A flag with a branch but no entry here is
        // refused as unknown; an entry without a branch would swallow its value and do nothing.
        static constexpr std::string_view kWithValue[] = {
            "--scene",    "--frames", "--screenshot", "--size",    "--save-dir",
            "--data-dir", "--seed",   "--log-level",  "--outcome", "--language"};
        bool known = false;
        for (std::string_view f : kWithValue) known = known || flag == f;
        if (!known) {
            if (flag.starts_with("-")) return fail("unknown flag " + Quoted(flag));
            return fail("unexpected argument " + Quoted(flag) + " (values follow their flag)");
        }
        if (!attached) {
            // A following flag is a forgotten value, not a value.
            if (i + 1 >= args.size()) return fail(flag + " needs a value");
            // Only a double dash counts as a flag here, so --frames -5 gets through to the number
            // check and its clearer message. A value that does begin with two dashes has to be
            // attached with '='.
            if (args[i + 1].starts_with("--"))
                return fail(flag + " needs a value, got the flag " + args[i + 1]);
        }
        // Advancing i consumes the value, so the loop doesn't read it as an argument of its own.
        // The check above guarantees that the element exists.
        const std::string value = attached ? *attached : args[++i];
        // An empty scene name goes on to the scene check, whose error lists the valid names.
        if (value.empty() && flag != "--scene") return fail(flag + " needs a value, got \"\"");

        if (flag == "--frames") {
            auto n = WholeNumber<long>(value);
            // Refusing values below 1 keeps the negative default free to mean that no limit was
            // given, which main tests for.
            if (!n || *n < 1)
                return fail("--frames takes a positive whole number, got " + Quoted(value));
            o.frames = *n;
        } else if (flag == "--scene") {
            if (!IsScene(value))
                return fail("--scene takes one of " + SceneList() + ", got " + Quoted(value));
            o.scene = value;
        } else if (flag == "--screenshot") {
            o.screenshot = value;
        } else if (flag == "--size") {
            const auto x = value.find('x');
            // With no 'x', this reads the whole value as the width, and the missing height then
            // fails the test below. For 800x600, x is 3 and the parts are 800 and 600; 1280x720x2
            // leaves "720x2" as the height, which is refused for its tail.
            auto w = WholeNumber<int>(std::string_view(value).substr(0, x));
            auto h = x == std::string::npos
                         ? std::nullopt
                         : WholeNumber<int>(std::string_view(value).substr(x + 1));
            if (!w || !h || *w < kMinWidth || *w > kMaxWidth || *h < kMinHeight || *h > kMaxHeight)
                return fail("--size takes WxH from " + std::to_string(kMinWidth) + "x" +
                            std::to_string(kMinHeight) + " up to " + std::to_string(kMaxWidth) +
                            "x" + std::to_string(kMaxHeight) + ", got " + Quoted(value));
            o.width = *w;
            o.height = *h;
        } else if (flag == "--save-dir") {
            o.saveDir = value;
        } else if (flag == "--data-dir") {
            o.dataDir = value;
        } else if (flag == "--seed") {
            // The upper bound in the message is the largest 64-bit unsigned value; one more
            // overflows and is refused. A seed of 0 is a real seed, since the optional tells it
            // apart from none.
            auto n = WholeNumber<unsigned long long>(value);
            if (!n)
                return fail("--seed takes a whole number from 0 to 18446744073709551615, got " +
                            Quoted(value));
            o.seed = *n;
        } else if (flag == "--language") {
            // Checks the spelling only, so pt-BR passes whether or not the game has it; main
            // compares the code with the languages loaded.
            const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
            });
            if (!plain)
                return fail("--language takes a language code such as en, got " + Quoted(value));
            o.language = value;
        } else if (flag == "--log-level") {
            if (value == "info")
                o.logLevel = engine::LogLevel::Info;
            else if (value == "warning")
                o.logLevel = engine::LogLevel::Warning;
            else if (value == "error")
                o.logLevel = engine::LogLevel::Error;
            else
                return fail("--log-level takes info, warning or error, got " + Quoted(value));
        } else if (flag == "--outcome") {
            if (value != "gameover" && value != "runend")
                return fail("--outcome takes gameover or runend, got " + Quoted(value));
            o.outcome = value;
        }
    }
    // Tested after the loop so that --outcome may stand before or after --scene. A repeated flag
    // has overwritten its earlier value by now, so the last one counts.
    if (!o.outcome.empty() && o.scene != "Main") return fail("--outcome needs --scene Main");
    if (!o.screenshot.empty()) {
        o.headless = true;
        // A headless run has no window to close, so without a limit it might not reach the point
        // where main writes the picture. An explicit --frames is kept.
        if (o.frames < 0) o.frames = 5;  // let the first scene settle
    }
    return {o, {}};
}

std::string UsageText(std::string_view program) {
    const std::string p(program);
    return "Usage: " + p + " [OPTION]...\n"
           "  or:  " + p + " --check-content [--data-dir DIR]\n"
           "  or:  " + p + " --help | --version\n"
           "Dice Squad, a roguelike battler with cards and dice. Without flags it opens a\n"
           "window on the title. A value follows its flag or is joined to it: --frames=60.\n"
           "  --headless         no window, no audio device\n"
           "  --scene NAME       the first scene: " +
           SceneList() +
           "\n"
           "  --frames N         exit after N frames (a positive whole number)\n"
           "  --screenshot FILE  headless; writes the last frame as a PNG\n"
           "  --size WxH         the window or screenshot size, from " +
           std::to_string(kMinWidth) + "x" + std::to_string(kMinHeight) + " up to " +
           std::to_string(kMaxWidth) + "x" + std::to_string(kMaxHeight) +
           "\n"
           "  --save-dir DIR     the save store's folder instead of the per-user one\n"
           "  --data-dir DIR     the folder holding the game's data/ (records, texts,\n"
           "                     the sound table) and, when it has them, the assets/\n"
           "                     (art and sound), instead of the installed ones\n"
           "  --seed N           fixes the random generator (0 to 18446744073709551615)\n"
           "  --log-level LEVEL  the lowest level printed: info, warning or error\n"
           "  --outcome KIND     with --scene Main: writes sample totals into the save and\n"
           "                     ends the battle (gameover or runend); pair it with --save-dir\n"
           "  --windowed         stays in a window whatever the settings say (for displays\n"
           "                     without a window manager, such as Xvfb)\n"
           "  --language CODE    plays in that language of data/i18n/ (kept for later starts)\n"
           "  --check-content    checks the content alone, lists each problem on stderr,\n"
           "                     exits 1 if there is any\n"
           "  -h, --help         this text\n"
           "  --version          the version and the commit it was built from\n"
           "Files:\n"
           "The save is save.db in the per-user folder ($XDG_DATA_HOME/DiceSquad/DiceSquad,\n"
           "by default ~/.local/share/DiceSquad/DiceSquad) unless --save-dir is given.\n"
           "Warnings and errors are also written, with their times, to dicesquad.log in\n"
           "$XDG_STATE_HOME/dicesquad (by default ~/.local/state/dicesquad), which rotates\n"
           "at " + std::to_string(engine::Log::kLogFileBytes / 1024) +
           " KiB keeping two older parts. Attach it to a bug report.\n";
}

std::string VersionText(std::string_view program) {
    std::string text = std::string(program) + " (Dice Squad) " + std::string(engine::GameVersion()) + "\n";
    // A build that knows no commit leaves this line out.
    if (!engine::BuildCommit().empty())
        text += "Built from commit " + std::string(engine::BuildCommit()) + ".\n";
    return text + "Copyright (C) 2027 the Dice Squad developers.\n"
                  "MIT licence: you may copy, change and pass it on; there is NO WARRANTY.\n";
}

}  // namespace app
