#include "engine/paths.h"

#include <mutex>
#include <system_error>

#include "engine/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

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

struct State {
    std::mutex mutex;
    std::optional<fs::path> content;
    std::optional<fs::path> assets;
};

State& Current() {
    static State state;
    return state;
}

fs::path FoundOrFirstTried(const PathLookup& lookup) {
    if (!lookup.found.empty() || lookup.tried.empty()) return lookup.found;
    return lookup.tried.front();
}

}  // namespace

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

std::vector<fs::path> SearchRoots(const fs::path& exeDir) {
    if (exeDir.empty()) return {};
    const fs::path up = exeDir.parent_path();
    return {exeDir, up, up / "share" / "dicesquad"};
}

bool IsContentDir(const fs::path& dir) {
    return IsDir(dir / "data" / "records") && IsDir(dir / "data" / "i18n");
}

PathLookup FindContentDir(const fs::path& exeDir) {
    PathLookup lookup;
    for (const fs::path& root : SearchRoots(exeDir)) {
        lookup.tried.push_back(root);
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

std::optional<std::string> LocateGameFiles(const std::optional<fs::path>& dataDir) {
    const fs::path exeDir = ExecutableDir();
    if (dataDir) {
        std::error_code ec;
        fs::path dir = fs::absolute(*dataDir, ec);
        if (ec) dir = *dataDir;
        // A data/ with parts missing is the content check's to report in full.
        if (!fs::is_directory(dir / "data"))
            return "--data-dir " + dataDir->string() +
                   ": no data/ folder in it (give the folder that holds data/)";
        SetContentDir(dir.lexically_normal());
    } else {
        PathLookup content = FindContentDir(exeDir);
        if (content.found.empty())
            return "The game's content was not found: looked for data/records and data/i18n in " +
                   (content.tried.empty() ? std::string("no place (the executable's folder is unknown)")
                                          : Join(content.tried)) +
                   "; --data-dir DIR names the folder that holds data/";
        SetContentDir(content.found);
    }
    PathLookup assets = FindAssetDir(exeDir);
    if (assets.found.empty()) {
        Log::Error("The generated assets were not found: looked for sprites/ in " +
                   Join(assets.tried) + "; the game runs without art and sound");
        SetAssetDir(assets.tried.empty() ? fs::path() : assets.tried.front());
    } else {
        SetAssetDir(assets.found);
    }
    Log::Info("Content from " + ContentDir().string() + ", assets from " + AssetDir().string());
    return std::nullopt;
}

}  // namespace engine
