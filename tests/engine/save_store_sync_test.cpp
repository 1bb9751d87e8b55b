// What reaches the disk: the test disk over SQLite's default file layer counts
// the disk syncs and the writes of every store opened while it is installed.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "engine/save_store.h"
#include "support/faulty_disk.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Counts = testing_support::DiskCounts;

// The counting layer is SQLite's default for the test's lifetime.
class SaveStoreSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("save_store_sync_test-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path StorePath() const { return dir_ / "save.db"; }

    // What `work` made reach the files.
    Counts Measure(const std::function<void()>& work) {
        disk_.ResetCounts();
        work();
        return disk_.counts();
    }

    testing_support::FaultyDisk disk_;
    fs::path dir_;
};

const BoolTable3x3 kTable = {{{true, false, false}, {false, true, false}, {false, false, true}}};
const nlohmann::json kRecord = {{"floor", 3}, {"nodes", {1, 2, 3}}};

// Each case saves one key, first the stored value and then a different one.
struct ValueCase {
    const char* name;
    std::function<void(SaveStore&)> save;
    std::function<void(SaveStore&)> change;
};

std::vector<ValueCase> ValueCases() {
    return {
        {"int", [](SaveStore& s) { s.Save("k", 7); }, [](SaveStore& s) { s.Save("k", 8); }},
        {"bool", [](SaveStore& s) { s.Save("k", true); }, [](SaveStore& s) { s.Save("k", false); }},
        {"int where a bool of the same number is stored", [](SaveStore& s) { s.Save("k", true); },
         [](SaveStore& s) { s.Save("k", 1); }},
        {"float", [](SaveStore& s) { s.Save("k", 0.1f); }, [](SaveStore& s) { s.Save("k", 0.2f); }},
        {"double", [](SaveStore& s) { s.Save("k", 0.1); },
         [](SaveStore& s) { s.Save("k", 0.1 + 1e-17 + 1e-16); }},
        {"double -0 over 0", [](SaveStore& s) { s.Save("k", 0.0); },
         [](SaveStore& s) { s.Save("k", -0.0); }},
        {"NaN", [](SaveStore& s) { s.Save("k", std::nan("")); },
         [](SaveStore& s) { s.Save("k", 0.0); }},
        {"float where a double of the same value is stored", [](SaveStore& s) { s.Save("k", 0.5); },
         [](SaveStore& s) { s.Save("k", 0.5f); }},
        {"text", [](SaveStore& s) { s.Save("k", "Ana"); },
         [](SaveStore& s) { s.Save("k", "Anb"); }},
        {"text where a text list is stored", [](SaveStore& s) { s.Save("k", StringList{"a"}); },
         [](SaveStore& s) { s.Save("k", R"(["a"])"); }},
        {"text list",
         [](SaveStore& s) {
             s.Save("k", StringList{"a", "b"});
         },
         [](SaveStore& s) { s.Save("k", StringList{"a"}); }},
        {"enum list",
         [](SaveStore& s) {
             s.SaveEnumList("k", {1, 2});
         },
         [](SaveStore& s) {
             s.SaveEnumList("k", {2, 1});
         }},
        {"bool table", [](SaveStore& s) { s.Save("k", kTable); },
         [](SaveStore& s) { s.Save("k", BoolTable3x3{}); }},
        {"json", [](SaveStore& s) { s.SaveJson("k", kRecord); },
         [](SaveStore& s) {
             s.SaveJson("k", {{"floor", 4}});
         }},
    };
}

TEST_F(SaveStoreSyncTest, SavingTheStoredValueWritesNothingAndAChangeIsSyncedAtOnce) {
    for (const ValueCase& c : ValueCases()) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        {
            SaveStore store(StorePath());
            c.save(store);
            const Counts same = Measure([&] {
                c.save(store);
                store.BeginBatch();
                c.save(store);
                store.CommitBatch();
            });
            EXPECT_EQ(same.writes, 0);
            EXPECT_EQ(same.syncs, 0);

            const Counts changed = Measure([&] { c.change(store); });
            EXPECT_GT(changed.writes, 0);
            EXPECT_GE(changed.syncs, 1);  // synced before Save returns
        }
        // The change is what a new session reads.
        SaveStore reopened(StorePath());
        const Counts again = Measure([&] { c.change(reopened); });
        EXPECT_EQ(again.writes, 0) << "the reopened store does not hold the changed value";
    }
}

TEST_F(SaveStoreSyncTest, DeletingAMissingKeyWritesNothing) {
    SaveStore store(StorePath());
    store.Save("gold", 3);
    store.DeleteKey("gold");
    const Counts missing = Measure([&] {
        store.DeleteKey("gold");
        store.DeleteKey("never");
    });
    EXPECT_EQ(missing.writes, 0);
    EXPECT_EQ(missing.syncs, 0);
}

TEST_F(SaveStoreSyncTest, AFrameWithoutAChangeCommitsNothing) {
    SaveStore store(StorePath());
    store.Save("gold", 5);
    store.Save("flag", false);
    const Counts idle = Measure([&] {
        for (int frame = 0; frame < 10; ++frame) {
            store.BeginBatch();
            store.Save("gold", store.LoadInt("gold"));
            store.Save("flag", false);
            store.DeleteKey("gone");
            store.CommitBatch();
        }
    });
    EXPECT_EQ(idle.writes, 0);
    EXPECT_EQ(idle.syncs, 0);

    // A frame that does change something still commits it all with one sync.
    const Counts busy = Measure([&] {
        store.BeginBatch();
        store.Save("gold", 6);
        store.Save("flag", true);
        store.CommitBatch();
    });
    EXPECT_GT(busy.writes, 0);
    EXPECT_EQ(busy.syncs, 1);
    SaveStore other(StorePath());
    EXPECT_EQ(other.LoadInt("gold"), 6);
    EXPECT_TRUE(other.LoadBool("flag"));
}

TEST_F(SaveStoreSyncTest, LazySavesSkipTheirSyncAndRideWithTheNextSyncedCommit) {
    SaveStore store(StorePath());
    store.Save("gold", 1);
    SaveStore other(StorePath());

    // Alone, in a frame or outside one: committed (another connection reads them), not synced.
    const Counts lazy = Measure([&] {
        SaveStore::LazySync relaxed(store);
        store.Save("flag", true);
        store.BeginBatch();
        store.Save("kills", 1);
        store.CommitBatch();
    });
    EXPECT_GT(lazy.writes, 0);
    EXPECT_EQ(lazy.syncs, 0);
    EXPECT_TRUE(other.LoadBool("flag"));
    EXPECT_EQ(other.LoadInt("kills"), 1);

    // A synced save joining a frame that began lazily still syncs before the frame ends,
    // whichever comes first.
    for (bool lazyFirst : {true, false}) {
        SCOPED_TRACE(lazyFirst ? "lazy save first" : "synced save first");
        const int n = lazyFirst ? 2 : 3;
        const Counts mixed = Measure([&] {
            store.BeginBatch();
            auto lazySave = [&] {
                SaveStore::LazySync relaxed(store);
                store.Save("kills", n);
            };
            if (lazyFirst) lazySave();
            store.Save("gold", n);
            if (!lazyFirst) lazySave();
            store.CommitBatch();
        });
        EXPECT_GE(mixed.syncs, 1);
        EXPECT_EQ(other.LoadInt("gold"), n);
        EXPECT_EQ(other.LoadInt("kills"), n);
    }

    // After the scope, saves sync again.
    EXPECT_GE(Measure([&] { store.Save("gold", 10); }).syncs, 1);
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a shell command; its exit status, or -1 when it did not exit normally.
int RunShell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The disk syncs a whole autoplayed battle costs, counted by strace on the tool
// itself, on a store an earlier session created (creating one is once per install).
TEST_F(SaveStoreSyncTest, AnAutoplayedBattleSyncsAtMostFourTimesAndItsQuitsMergeThreeMore) {
    const std::string strace = "/usr/bin/strace";
    ASSERT_TRUE(fs::exists(strace)) << "strace is missing (tools/install_deps.sh installs it)";
    const fs::path trace = dir_ / "trace.txt";
    const fs::path probe = dir_ / "probe.txt";
    // LeakSanitizer refuses to run under a tracer; the count does not need it.
    const std::string env = "ASAN_OPTIONS=detect_leaks=0 ";
    if (RunShell(env + strace + " -f -o " + trace.string() + " true 2> " + probe.string()) != 0)
        GTEST_SKIP() << "ptrace is not available here: " << ReadText(probe);

    const fs::path saves = dir_ / "saves";
    const std::string autoplay = DICESQUAD_AUTOPLAY_PATH;
    const std::string quiet = " > " + (dir_ / "out.txt").string() + " 2>&1";
    ASSERT_EQ(
        RunShell(env + autoplay + " --battles 1 --seed 99 --save-dir " + saves.string() + quiet), 0)
        << ReadText(dir_ / "out.txt");

    const std::regex sync(R"(\b(fsync|fdatasync|sync_file_range)\()");
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_EQ(RunShell(env + strace + " -f -e trace=fsync,fdatasync,sync_file_range -o " +
                           trace.string() + " " + autoplay + " --battles 1 --check --seed " +
                           std::to_string(seed) + " --save-dir " + saves.string() + quiet),
                  0)
            << ReadText(dir_ / "out.txt");
        std::ifstream lines(trace);
        int syncs = 0;
        for (std::string line; std::getline(lines, line);)
            if (std::regex_search(line, sync)) ++syncs;
        // The battle's end must reach the disk; its running bookkeeping need not.
        // Four for the battle; three more when the quit merges the WAL into the
        // store to keep the files small (its sync of the WAL and of the store, and
        // the next session's first commit on the emptied WAL).
        EXPECT_GE(syncs, 1);
        EXPECT_LE(syncs, 7) << ReadText(trace);
    }
}

}  // namespace
}  // namespace engine
