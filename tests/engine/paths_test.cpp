/*
 * Builds small folder trees in temporary directories and checks which folders the engine picks for
 * its content, art and logs. The chosen content and asset folders are shared by the whole process,
 * so the fixture remembers them and puts them back. LocateGameFiles returns nothing on success and
 * a message on refusal. The catalogue and localization are asked for their root after
 * ResetEngineState, which follows the change of folder. The XDG tests work on environment
 * variables instead and need no fixture.
 */
#include "engine/paths.h"

#include <gtest/gtest.h>

#include "engine/asset_catalogue.h"
#include "engine/engine_state.h"
#include "engine/localization.h"
#include "support/app_fixture.h"
#include "support/env_override.h"

namespace {
namespace fs = std::filesystem;
using testing_support::EnvOverride;
using testing_support::TempDir;

// Both subfolders are needed: a data/ that lacks one of them is passed over by the search.
void MakeContent(const fs::path& dir) {
    fs::create_directories(dir / "data" / "records");
    fs::create_directories(dir / "data" / "i18n");
}

// Puts the engine's folders back for the tests that follow in this process.
class PathsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The folders go back first and the reset comes last, so the state is rebuilt against the
        // restored folders and not the temporary ones.
        engine::SetContentDir(content_);
        engine::SetAssetDir(assets_);
        engine::ResetEngineState();
    }
    TempDir dir;

private:
    // Read while the fixture is constructed, before the test body can change them.
    fs::path content_ = engine::ContentDir();
    fs::path assets_ = engine::AssetDir();
};

TEST_F(PathsTest, ContentIsFoundBesideTheBinaryOneUpOrInShare) {
    struct Case {
        const char* name;
        const char* exe;                    // the executable's folder
        std::vector<const char*> contents;  // where data/ is made
        const char* found;                  // expected; "" when nothing fits
    };
    // For prefix/bin the search looks in prefix/bin, then prefix, then prefix/share/dicesquad.
    // From prefix/libexec/dicesquad that last step would give prefix/libexec/share/dicesquad, so
    // this layout needs a further place to look.
    const Case cases[] = {
        {"build tree", "build", {"build"}, "build"},
        {"tool in a sub-folder of the build tree", "build/tools", {"build"}, "build"},
        {"install", "prefix/bin", {"prefix/share/dicesquad"}, "prefix/share/dicesquad"},
        {"beside the binary comes first", "prefix/bin", {"prefix/share/dicesquad", "prefix/bin"},
         "prefix/bin"},
        {"developer tool of an install", "prefix/libexec/dicesquad", {"prefix/share/dicesquad"},
         "prefix/share/dicesquad"},
        {"nowhere", "lone", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new root for each case, so content made for an earlier one cannot be found by a later
        // one.
        TempDir root;
        const fs::path exe = root.path() / c.exe;
        fs::create_directories(exe);
        for (const char* place : c.contents) MakeContent(root.path() / place);

        const engine::PathLookup lookup = engine::FindContentDir(exe);
        EXPECT_EQ(lookup.found, *c.found ? root.path() / c.found : fs::path());
        if (c.contents.empty()) {
            const fs::path up = exe.parent_path();
            // A failed search reports the places it tried, in order. Here there are exactly three,
            // so the extra place for libexec must not be listed for an ordinary folder.
            EXPECT_EQ(lookup.tried, (std::vector<fs::path>{exe, up, up / "share" / "dicesquad"}));
        }
    }
}

// The search goes on after a half-match: build/ has records but no i18n, its parent has no data/,
// and share/dicesquad is complete. Likewise build/assets lacks sprites/, so the parent's assets/
// wins.
TEST_F(PathsTest, HalfAContentFolderOrAnAssetsFolderWithoutArtIsPassedOver) {
    const fs::path exe = dir.path() / "build";
    fs::create_directories(exe / "data" / "records");  // no data/i18n
    fs::create_directories(exe / "assets");            // like the source tree's: no sprites/
    MakeContent(dir.path() / "share" / "dicesquad");
    fs::create_directories(dir.path() / "assets" / "sprites");

    EXPECT_EQ(engine::FindContentDir(exe).found, dir.path() / "share" / "dicesquad");
    const engine::PathLookup assets = engine::FindAssetDir(exe);
    EXPECT_EQ(assets.found, dir.path() / "assets");
    // A rejected folder still appears in the tried list, at the place where it was looked at.
    EXPECT_EQ(assets.tried.front(), exe / "assets");
}

TEST_F(PathsTest, TheTestBinaryFindsTheBuildTreesContentOnItsOwn) {
    // The search starts from the running binary's folder, so first make sure that this is the
    // folder holding game_tests. Its parent is then the expected content folder.
    ASSERT_TRUE(fs::exists(engine::ExecutableDir() / "game_tests"));
    const engine::PathLookup content = engine::FindContentDir(engine::ExecutableDir());
    EXPECT_EQ(content.found, engine::ExecutableDir().parent_path());
    EXPECT_TRUE(fs::is_directory(engine::FindAssetDir(engine::ExecutableDir()).found / "sprites"));
}

TEST_F(PathsTest, DataDirReplacesTheContentForEveryReader) {
    MakeContent(dir.path());

    ASSERT_EQ(engine::LocateGameFiles(dir.path()), std::nullopt);
    EXPECT_EQ(engine::ContentDir(), dir.path());
    // Without the reset the two singletons could still hold the root they had before the folder
    // changed.
    engine::ResetEngineState();  // as every session starts
    EXPECT_EQ(engine::AssetCatalogue::Instance().Root(), dir.path());
    EXPECT_EQ(engine::Localization::Instance().Root(), dir.path());
}

TEST_F(PathsTest, ADataDirHoldingTheArtGivesTheArtToo) {
    MakeContent(dir.path());
    fs::create_directories(dir.path() / "assets" / "sprites");
    ASSERT_EQ(engine::LocateGameFiles(dir.path()), std::nullopt);
    EXPECT_EQ(engine::AssetDir(), dir.path() / "assets");
    EXPECT_EQ(engine::SpriteDir(), dir.path() / "assets" / "sprites");

    // Without sprites/ the art stays the build's own.
    TempDir bare;
    MakeContent(bare.path());
    fs::create_directories(bare.path() / "assets");
    ASSERT_EQ(engine::LocateGameFiles(bare.path()), std::nullopt);
    // The earlier call had set the asset folder to dir's assets/. The second call must go back to
    // the build's art, not keep that leftover.
    EXPECT_EQ(engine::AssetDir(), engine::FindAssetDir(engine::ExecutableDir()).found);
}

TEST(XdgBaseDirTest, OnlyAnAbsoluteValueIsUsed) {
    struct Case {
        const char* value;  // nullptr: unset
        const char* home;
        const char* expected;
    };
    // A relative value counts as unset: with HOME at /home/p the result is /home/p/.local/state.
    // When HOME is missing or relative too, there is no base to build on and the path comes back
    // empty.
    const Case cases[] = {
        {"/var/state", "/home/p", "/var/state"},
        {nullptr, "/home/p", "/home/p/.local/state"},
        {"", "/home/p", "/home/p/.local/state"},
        {"relative/state", "/home/p", "/home/p/.local/state"},
        {"relative/state", nullptr, ""},
        {nullptr, "relative-home", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value ? c.value : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
        // Both variables are set, since the result depends on the pair and the machine's own
        // values would otherwise leak in.
        EnvOverride state("XDG_STATE_HOME", c.value);
        EnvOverride home("HOME", c.home);
        EXPECT_EQ(engine::XdgBaseDir("XDG_STATE_HOME", fs::path(".local") / "state"),
                  fs::path(c.expected));
        // Without a base the log folder stays empty too, and does not become a relative
        // "dicesquad" in the working directory.
        EXPECT_EQ(engine::LogDir(), *c.expected ? fs::path(c.expected) / "dicesquad" : fs::path());
    }
}

TEST(XdgBaseDirTest, ARelativeDataHomeIsDroppedAndAnAbsoluteOneKept) {
    {
        // The inner block ends this override before the next one sets the same variable.
        EnvOverride data("XDG_DATA_HOME", "saves");
        engine::DropRelativeXdgDataHome();
        EXPECT_EQ(std::getenv("XDG_DATA_HOME"), nullptr);
    }
    EnvOverride data("XDG_DATA_HOME", "/srv/data");
    engine::DropRelativeXdgDataHome();
    ASSERT_NE(std::getenv("XDG_DATA_HOME"), nullptr);
    EXPECT_STREQ(std::getenv("XDG_DATA_HOME"), "/srv/data");
}

TEST_F(PathsTest, ADataDirWithoutDataIsRefusedByNameAndChangesNothing) {
    const fs::path before = engine::ContentDir();
    // An easy slip on the command line: the path given is the data folder, so there is no data/
    // inside it.
    fs::create_directories(dir.path() / "records");  // the data folder itself, not its parent
    fs::create_directories(dir.path() / "i18n");

    const auto error = engine::LocateGameFiles(dir.path());
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("--data-dir " + dir.path().string()), std::string::npos) << *error;
    EXPECT_NE(error->find("the folder that holds data/"), std::string::npos) << *error;
    // A refusal must leave the previous folder in use, so the check comes before any change.
    EXPECT_EQ(engine::ContentDir(), before);
}

}  // namespace
