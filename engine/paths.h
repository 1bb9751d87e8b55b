#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Where the game's files are: the content folder (the one holding data/, with
// data/records and data/i18n) and the assets folder (the generated sprites/,
// sounds/ and fonts/). Both are found from the executable's own folder, so a
// copied or installed build reads its own files and never the source tree.
namespace engine {

// The folder of the running executable; empty when the system does not say.
std::filesystem::path ExecutableDir();

// The folders tried, in order, for an executable in `exeDir`: beside it (the
// build tree links data/ and assets/ there), one up (tools and tests in a
// sub-folder of the build tree) and the install's data folder as seen from
// the installed binaries (../share/dicesquad by default).
std::vector<std::filesystem::path> SearchRoots(const std::filesystem::path& exeDir);

// Whether `dir` holds the game's content (data/records and data/i18n).
bool IsContentDir(const std::filesystem::path& dir);

struct PathLookup {
    std::filesystem::path found;               // empty when no place fits
    std::vector<std::filesystem::path> tried;  // every place looked in
};
// The first search root holding data/.
PathLookup FindContentDir(const std::filesystem::path& exeDir);
// The first search root's assets/ holding sprites/.
PathLookup FindAssetDir(const std::filesystem::path& exeDir);

// The folders the engine reads. Until set they are looked up from
// ExecutableDir() on first use, which is what tests and tools in the build
// tree get; when nothing fits, the first place looked in, so the errors of
// whoever reads them name a real expected place.
std::filesystem::path ContentDir();
std::filesystem::path AssetDir();
// The generated pictures: AssetDir()/sprites.
std::filesystem::path SpriteDir();
// The window's icon among them: for the window system only, no screen draws it.
inline constexpr const char* kWindowIconPicture = "app_icon";
void SetContentDir(std::filesystem::path dir);
void SetAssetDir(std::filesystem::path dir);

// Sets both folders for a run of the game or a tool: from `dataDir` when
// given (its assets/ too when it holds the art, else the assets are looked
// up), else both looked up. Returns the
// error text when there is no content (naming the places looked in), which is
// fatal for the caller. Missing assets are only logged: the game runs without
// art and sound.
std::optional<std::string> LocateGameFiles(const std::optional<std::filesystem::path>& dataDir);

// A base directory of the XDG rules: the variable's value when it is an
// absolute path, else $HOME/`homeDefault`; empty when neither is usable. A
// relative value is ignored, as the rules ask.
std::filesystem::path XdgBaseDir(const char* variable, const std::filesystem::path& homeDefault);
// Unsets XDG_DATA_HOME when it is set but not absolute, so the per-user
// folder the platform derives from it falls back to the default.
void DropRelativeXdgDataHome();
// The log file's folder: $XDG_STATE_HOME/dicesquad (~/.local/state/dicesquad).
std::filesystem::path LogDir();

}  // namespace engine
