/*
 * Finds the folders for the game's data and art from the executable's location, and the log folder
 * from the environment. The two game folders share one state behind a mutex. A setter's value is
 * returned until the next setter call; without one, the first read does the lookup and keeps its
 * result, even a fallback that holds nothing. LocateGameFiles is the start-up route: it sets both
 * folders and reports missing content as text.
 */
#include "engine/paths.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <system_error>

#include "engine/build_info.h"
#include "engine/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Taking the error code makes a missing or unreadable path count as false instead of throwing.
bool IsDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

std::string Join(const std::vector<fs::path>& places) {
    std::string text;
    for (const fs::path& p : places) {
        if (!text.empty()) text += ", ";
        text += p.string();
    }
    return text;
}

// An unset optional means not looked up yet. An empty path is a real result, kept when the
// executable's folder is unknown.
struct State {
    std::mutex mutex;
    std::optional<fs::path> content;
    std::optional<fs::path> assets;
};

State& Current() {
    static State state;
    return state;
}

// The install's data folder relative to `exeDir`: from the installed binary
// folder it ends with (a developer tool's has more parts), else the game's.
fs::path InstalledDataFrom(const fs::path& exeDir) {
    const std::vector<std::string_view> binaryDirs = InstalledBinaryDirs();
    fs::path from = binaryDirs.empty() ? fs::path("bin") : fs::path(binaryDirs.front());
    for (std::string_view dir : binaryDirs) {
        const fs::path d = fs::path(dir).lexically_normal();
        auto tail = std::distance(d.begin(), d.end());
        // The comparison goes by whole path parts, so "bin" matches /opt/g/bin but not
        // /opt/g/mybin. The first match wins, which makes the order of the list count.
        auto length = std::distance(exeDir.begin(), exeDir.end());
        if (tail <= length &&
            std::equal(d.begin(), d.end(), std::next(exeDir.begin(), length - tail))) {
            from = d;
            break;
        }
    }
    // Worked out from the names alone, without touching the disk: from "bin" to "share/x" gives
    // "../share/x", which SearchRoots turns into /opt/g/share/x for /opt/g/bin.
    return fs::path(InstalledDataDir()).lexically_relative(from);
}

fs::path FoundOrFirstTried(const PathLookup& lookup) {
    if (!lookup.found.empty() || lookup.tried.empty()) return lookup.found;
    return lookup.tried.front();
}

}  // namespace

fs::path ExecutableDir() {
    std::error_code ec;
    // On Linux this link names the running binary itself, so the working directory and the way it
    // was launched do not matter.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

std::vector<fs::path> SearchRoots(const fs::path& exeDir) {
    // With an empty `exeDir` the roots would be relative and the search would run in the working
    // directory.
    if (exeDir.empty()) return {};
    return {exeDir, exeDir.parent_path(), (exeDir / InstalledDataFrom(exeDir)).lexically_normal()};
}

bool IsContentDir(const fs::path& dir) {
    return IsDir(dir / "data" / "records") && IsDir(dir / "data" / "i18n");
}

PathLookup FindContentDir(const fs::path& exeDir) {
    PathLookup lookup;
    for (const fs::path& root : SearchRoots(exeDir)) {
        lookup.tried.push_back(root);
        // The root is already in `tried` by now, so after a failure the list names every place for
        // the error message.
        if (IsContentDir(root)) {
            lookup.found = root;
            break;
        }
    }
    return lookup;
}

PathLookup FindAssetDir(const fs::path& exeDir) {
    PathLookup lookup;
    for (const fs::path& root : SearchRoots(exeDir)) {
        const fs::path dir = root / "assets";
        lookup.tried.push_back(dir);
        // The source tree has an assets/ of its own, without the generated art.
        if (IsDir(dir / "sprites")) {
            lookup.found = dir;
            break;
        }
    }
    return lookup;
}

fs::path ContentDir() {
    State& s = Current();
    std::lock_guard lock(s.mutex);
    // The lookup runs with the lock held, so threads arriving together do it once. The mutex is
    // not recursive: nothing called from here may use the getters or setters of these folders.
    if (!s.content) s.content = FoundOrFirstTried(FindContentDir(ExecutableDir()));
    return *s.content;
}

fs::path SpriteDir() {
    return AssetDir() / "sprites";
}

fs::path AssetDir() {
    State& s = Current();
    std::lock_guard lock(s.mutex);
    if (!s.assets) s.assets = FoundOrFirstTried(FindAssetDir(ExecutableDir()));
    return *s.assets;
}

void SetContentDir(fs::path dir) {
    State& s = Current();
    std::lock_guard lock(s.mutex);
    s.content = std::move(dir);
}

void SetAssetDir(fs::path dir) {
    State& s = Current();
    std::lock_guard lock(s.mutex);
    s.assets = std::move(dir);
}

// Both error returns come before the first setter call, so a failure leaves the two folders as
// they were.
std::optional<std::string> LocateGameFiles(const std::optional<fs::path>& dataDir) {
    const fs::path exeDir = ExecutableDir();
    // A folder given with data/ and assets/ (a copy of an install's) is
    // played whole; one with only data/ gets the art looked up.
    std::optional<fs::path> givenAssets;
    if (dataDir) {
        std::error_code ec;
        // Made absolute so that a later change of working directory does not move the folder.
        fs::path dir = fs::absolute(*dataDir, ec);
        if (ec) dir = *dataDir;
        // A data/ with parts missing is the content check's to report in full.
        if (!fs::is_directory(dir / "data"))
            return "--data-dir " + dataDir->string() +
                   ": no data/ folder in it (give the folder that holds data/)";
        dir = dir.lexically_normal();
        SetContentDir(dir);
        if (IsDir(dir / "assets" / "sprites")) givenAssets = dir / "assets";
    } else {
        PathLookup content = FindContentDir(exeDir);
        if (content.found.empty())
            return "The game's content was not found: looked for data/records and data/i18n in " +
                   (content.tried.empty() ? std::string("no place (the executable's folder is unknown)")
                                          : Join(content.tried)) +
                   "; --data-dir DIR names the folder that holds data/";
        SetContentDir(content.found);
    }
    if (givenAssets) {
        SetAssetDir(*givenAssets);
    } else if (PathLookup assets = FindAssetDir(exeDir); assets.found.empty()) {
        Log::Error("The generated assets were not found: looked for sprites/ in " +
                   Join(assets.tried) + "; the game runs without art and sound");
        // The missing place is set all the same, so AssetDir does not repeat the search and later
        // errors name a path.
        SetAssetDir(assets.tried.empty() ? fs::path() : assets.tried.front());
    } else {
        SetAssetDir(assets.found);
    }
    Log::Info("Content from " + ContentDir().string() + ", assets from " + AssetDir().string());
    return std::nullopt;
}

fs::path XdgBaseDir(const char* variable, const fs::path& homeDefault) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty is not absolute either, and so falls through to the home
    // default.
    if (value && fs::path(value).is_absolute()) return value;
    const char* home = std::getenv("HOME");
    if (home && fs::path(home).is_absolute()) return fs::path(home) / homeDefault;
    return {};
}

void DropRelativeXdgDataHome() {
    const char* value = std::getenv("XDG_DATA_HOME");
    // This changes the environment of the whole process and must not overlap with other threads
    // reading it, so it belongs before they start.
    if (value && !fs::path(value).is_absolute()) unsetenv("XDG_DATA_HOME");
}

fs::path LogDir() {
    const fs::path base = XdgBaseDir("XDG_STATE_HOME", fs::path(".local") / "state");
    // Joining onto an empty base would give a relative folder in the working directory; the caller
    // gets the empty path instead.
    return base.empty() ? base : base / "dicesquad";
}

}  // namespace engine
