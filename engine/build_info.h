#pragma once
#include <string>
#include <string_view>
#include <vector>

// What the build knows of itself: written by CMake at build time, so a bug
// report can name the exact build, and an install finds its data folder.
namespace engine {

// The project's version, e.g. "1.0.0".
std::string_view GameVersion();
// The short git commit the build was made from, or empty (built from a tarball).
std::string_view BuildCommit();
// "1.0.0 (commit abc1234)" or "1.0.0": for the log, the title and bug reports.
std::string VersionText();
// Where an install puts things, relative to its prefix: the folders of the
// installed executables (the game's first, then the developer tools') and the
// data folder, e.g. "bin", "libexec/dicesquad" and "share/dicesquad".
std::vector<std::string_view> InstalledBinaryDirs();
std::string_view InstalledDataDir();

}  // namespace engine
