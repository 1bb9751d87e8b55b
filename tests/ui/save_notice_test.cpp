/*
 * Runs the game on save stores that cannot be written and checks that the player is told once,
 * with the reason and the folder. The tests on a troubled store hand it to PlayOn, which makes it
 * the default before the title scene opens, and then let ExpectNoticeOnce follow the notice
 * through scene loads and its dismissal. Another test breaks a working store while the game runs,
 * and the last starts the real app as a separate process and reads its output.
 */
#include "ui/save_notice.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "engine/game_object.h"
#include "engine/save_location.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/ui/rect_transform.h"
#include "support/app_fixture.h"
#include "support/env_override.h"
#include "support/object_lookup.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::SaveStore;

using testing_support::Centre;
using testing_support::Child;

using testing_support::EnvOverride;

// Matches the lookup argument of OpenGameStore, so the tests go through SDL's real search for a
// per-user folder.
std::string SdlPreferencePath(std::string* error) {
    return engine::SdlPlatform::PreferencePath("DiceSquad", "DiceSquad", error);
}

class SaveNoticeTest : public testing_support::AppFixture {
protected:
    // The order matters: SetDefault holds a plain pointer, so the default must point back to the
    // fixture's store before the troubled one is destroyed.
    void TearDown() override {
        SaveStore::SetDefault(&store());  // the game's store goes before the fixture ends
        troubled_.reset();
        AppFixture::TearDown();
    }

    // Plays the game on `troubled` as the app would, from the title on.
    void PlayOn(std::unique_ptr<SaveStore> troubled) {
        // The fixture keeps the store alive for as long as it is the default. It is installed
        // before the scene opens, so the game never starts on the healthy one.
        troubled_ = std::move(troubled);
        SaveStore::SetDefault(troubled_.get());
        OpenGameScene("Title");
        RunFrames(2);
    }

    // Checks the notice names the reason and the folder, survives a scene load,
    // closes with its button and stays closed for the rest of the game.
    void ExpectNoticeOnce(const std::string& reasonPart, const std::string& folderPart) {
        ASSERT_NE(SaveNotice::Instance, nullptr);
        SaveNotice& notice = *SaveNotice::Instance;
        ASSERT_TRUE(notice.IsShowing());
        ASSERT_TRUE(notice.reasonText && notice.folderText);
        EXPECT_NE(notice.reasonText->text.find(reasonPart), std::string::npos)
            << notice.reasonText->text;
        EXPECT_NE(notice.folderText->text.find(folderPart), std::string::npos)
            << notice.folderText->text;
        // One error in all, counted again after more saving and another scene load.
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Save store"), 1);

        LoadScene("Selection");
        // The same address shows that the notice itself outlived the scene load and was not
        // replaced by a new one.
        ASSERT_EQ(SaveNotice::Instance, &notice);
        EXPECT_TRUE(notice.IsShowing());
        GameObject* button = Child(*notice.panel, "DismissButton");
        ASSERT_NE(button, nullptr);
        Click(Centre(*button));
        EXPECT_FALSE(notice.IsShowing());

        // Play goes on, saving in memory: still the one error, and no second notice.
        SaveStore::Default().Save("BattleDataDiceUsed", 3);
        LoadScene("Title");
        RunFrames(2);
        EXPECT_FALSE(notice.IsShowing());
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Save store"), 1);
    }

    std::unique_ptr<SaveStore> troubled_;
};

TEST_F(SaveNoticeTest, AStorePathThatIsAFileShowsTheNoticeOnce) {
    // A regular file stands where the store wants its folder, so the folder cannot be made. The
    // temporary stream below closes at the end of its statement, so the file exists before the
    // store is opened.
    const fs::path blocker = saveDir() / "saves";
    std::ofstream(blocker) << "a file";
    PlayOn(engine::OpenGameStore(blocker, SdlPreferencePath));
    ExpectNoticeOnce("Not a directory", blocker.string());
}

TEST_F(SaveNoticeTest, AReadOnlyStoreShowsTheNoticeOnceAndKeepsItsProgressReadable) {
    const fs::path file = saveDir() / "ro" / "save.db";
    {
        // The writable store lives only in this block, so it is closed before the same file is
        // opened read-only.
        SaveStore seed(file);
        seed.Save("BattleNormalFinished", 4);
    }
    PlayOn(std::make_unique<SaveStore>(file, SaveStore::Mode::ReadOnly));
    EXPECT_EQ(SaveStore::Default().LoadInt("BattleNormalFinished"), 4);
    ExpectNoticeOnce("read-only", file.parent_path().string());
}

TEST_F(SaveNoticeTest, NoHomeShowsTheNoticeAndNeverSavesInTheCurrentFolder) {
    const fs::path cwd = fs::current_path();
    // Compares before and after instead of demanding that the file be absent, as one may already
    // lie in the folder the tests run from.
    const bool hadStore = fs::exists(cwd / "save.db");
    {
        // Both variables are cleared only until the block ends, which covers opening the store and
        // the title scene.
        EnvOverride home("HOME", nullptr);
        EnvOverride data("XDG_DATA_HOME", nullptr);
        PlayOn(engine::OpenGameStore({}, SdlPreferencePath));
    }
    EXPECT_EQ(fs::exists(cwd / "save.db"), hadStore);
    ExpectNoticeOnce("no per-user folder", "none found");
}

TEST_F(SaveNoticeTest, AWorkingStoreShowsNoNoticeUntilASaveFails) {
    OpenGameScene("Title");
    RunFrames(10);
    ASSERT_NE(SaveNotice::Instance, nullptr);
    EXPECT_FALSE(SaveNotice::Instance->IsShowing());

    // Another program pulls the table away under the running game.
    sqlite3* db = nullptr;
    // A second connection to the same database drops the table behind the store's back. It is
    // closed again before the save, so the failure is the missing table and not a lock.
    ASSERT_EQ(sqlite3_open(store().Path().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE kv", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    store().Save("BattleDataDiceUsed", 5);
    // The notice appears within one frame of the failed save.
    RunFrames(1);
    ASSERT_TRUE(SaveNotice::Instance->IsShowing());
    EXPECT_NE(SaveNotice::Instance->reasonText->text.find("no such table"), std::string::npos)
        << SaveNotice::Instance->reasonText->text;
    EXPECT_NE(SaveNotice::Instance->folderText->text.find(store().Path().parent_path().string()),
              std::string::npos);
}

// The app itself without HOME: one error, the game runs, nothing lands in the folder it runs in.
TEST(SaveNoticeApp, WithoutHomeTheAppPlaysOnAndLeavesTheCurrentFolderAlone) {
    testing_support::TempDir dir;
    const fs::path out = dir.path() / "out.txt";
    // The app runs inside the temporary folder, so a stray save.db would land there. The variables
    // are removed for the app alone, and both output streams go into one file.
    const std::string command = "cd " + dir.path().string() + " && env -u HOME -u XDG_DATA_HOME " +
                                DICESQUAD_APP_PATH + " --headless --frames 30 > " + out.string() +
                                " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    const std::string output{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The exit code means something only if the process ended by itself, so WIFEXITED is tested
    // first. The captured output is shown on failure.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_FALSE(fs::exists(dir.path() / "save.db"));
    // Counts each "[error]" by searching on from just after the last match.
    std::size_t errors = 0;
    for (std::size_t at = output.find("[error]"); at != std::string::npos;
         at = output.find("[error]", at + 1))
        ++errors;
    EXPECT_EQ(errors, 1u) << output;
    EXPECT_NE(output.find("no per-user folder for saves"), std::string::npos) << output;
}

}  // namespace
