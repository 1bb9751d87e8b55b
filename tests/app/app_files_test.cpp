// The app's own files as a player's desktop starts it: the log file in the
// XDG state folder, begun by the version line, and the base directory rules
// for relative values.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/build_info.h"
#include "support/app_fixture.h"

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the app headless in `dir` with `env` before it; its exit status.
int RunApp(const fs::path& dir, const std::string& env, const std::string& flags) {
    const std::string command = "cd " + dir.string() + " && env " + env + " " + DICESQUAD_APP_PATH +
                                " --headless --frames 20 " + flags + " > " +
                                (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AppFiles, TheLogFileInTheStateFolderBeginsWithTheVersion) {
    testing_support::TempDir dir;
    const fs::path state = dir.path() / "state";
    ASSERT_EQ(RunApp(dir.path(), "XDG_STATE_HOME=" + state.string(),
                     "--save-dir " + (dir.path() / "save").string()),
              0)
        << ReadAll(dir.path() / "out.txt");
    const std::string log = ReadAll(state / "dicesquad" / "dicesquad.log");
    const std::string first = log.substr(0, log.find('\n'));
    EXPECT_NE(first.find("] [info] Dice Squad " + engine::VersionText()), std::string::npos) << log;
    // The console says it too, for a report pasted from a terminal.
    EXPECT_NE(ReadAll(dir.path() / "out.txt").find("Dice Squad " + engine::VersionText()),
              std::string::npos);
}

TEST(AppFiles, RelativeBaseDirectoriesAreIgnored) {
    testing_support::TempDir dir;
    const fs::path home = dir.path() / "home";
    fs::create_directories(home);
    ASSERT_EQ(RunApp(dir.path(),
                     "HOME=" + home.string() + " XDG_DATA_HOME=rel-data XDG_STATE_HOME=rel-state", ""),
              0)
        << ReadAll(dir.path() / "out.txt");
    // Both fall back to their defaults under HOME; nothing lands beside the current folder.
    EXPECT_TRUE(fs::exists(home / ".local" / "share" / "DiceSquad" / "DiceSquad" / "save.db"));
    EXPECT_TRUE(fs::exists(home / ".local" / "state" / "dicesquad" / "dicesquad.log"));
    EXPECT_FALSE(fs::exists(dir.path() / "rel-data"));
    EXPECT_FALSE(fs::exists(dir.path() / "rel-state"));
}

}  // namespace
