/*
 * These tests drive SaveStore against real files in a folder of their own and check both what the
 * store reads back and what is left on disk. A second store or a raw SQLite connection on the same
 * path shows what has been committed, as opposed to what the first store merely holds. LogCapture
 * checks which problems are reported and how often. Failures are brought about by damaged files,
 * dropped tables, a disk that refuses writes, file permissions and a writer process killed in
 * mid-work. After each of them the tests look for the saved values, in memory or in the file.
 */
#include "engine/save_store.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <regex>
#include <thread>

#include "engine/log.h"
#include "support/faulty_disk.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened gives an empty string, which the damage test relies
// on for stores without a -wal file.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The parent folder must exist already, since a failed open is not
// reported here.
void WriteBytes(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on the file directly, the way another tool (or a bug) might.
void RawExec(const fs::path& p, const char* sql) {
    // The assertions return from this function only, so a caller that must not go on has to check
    // the outcome itself.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.string().c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    // The message is copied before sqlite3_free releases it, and the connection is closed before
    // the assertion, which would otherwise return with it still open.
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Gives each test an empty folder and removes it afterwards. The aliases below only group the
// tests under other suite names.
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("save_store_test-" + std::to_string(getpid()) + "-" +
                                            info->test_suite_name() + "-" + info->name());
        // A crashed run with the same process id may have left a folder behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // One folder down, so opening has to create the folder.
    fs::path StorePath() const { return dir_ / "saves" / "save.db"; }

    fs::path dir_;
};

using SaveStoreBatchTest = SaveStoreTest;
using SaveStoreDamageTest = SaveStoreTest;
using SaveStoreCrashTest = SaveStoreTest;
using SaveStoreDefaultTest = SaveStoreTest;

// One value to store and the check that reads it back. The cases share a store and are all saved
// before any is checked, so each needs keys of its own.
struct RoundTripCase {
    const char* name;
    std::function<void(SaveStore&)> save;
    std::function<void(const SaveStore&)> check;
};

// Differs from its own transpose (row 1 column 0 is true, row 0 column 1 is false), so swapped
// rows and columns would be noticed.
const BoolTable3x3 kAsymmetricTable = {
    {{true, false, false}, {true, true, false}, {false, false, true}}};

std::vector<RoundTripCase> RoundTripCases() {
    // The explicit length keeps the text past its NUL: 'a', NUL, 'b' and the two bytes of one
    // UTF-8 letter make 5. Without it the string would end after "a".
    const std::string withNul("a\0b\xC3\xA9", 5);
    // The cases that use these locals capture them by value, because they run after this function
    // has returned.
    const nlohmann::json record = {{"hero", "Ana"},
                                   {"hp", 12},
                                   {"dice", {1, 6, 6}},
                                   {"flags", {{"boss", true}}},
                                   {"ratio", 0.5}};
    return {
        {"int max", [](SaveStore& s) { s.Save("int.max", INT_MAX); },
         [](const SaveStore& s) { EXPECT_EQ(s.LoadInt("int.max", 1), INT_MAX); }},
        {"int min", [](SaveStore& s) { s.Save("int.min", INT_MIN); },
         [](const SaveStore& s) { EXPECT_EQ(s.LoadInt("int.min", 1), INT_MIN); }},
        {"bool true", [](SaveStore& s) { s.Save("bool.t", true); },
         [](const SaveStore& s) { EXPECT_TRUE(s.LoadBool("bool.t", false)); }},
        {"bool false", [](SaveStore& s) { s.Save("bool.f", false); },
         [](const SaveStore& s) { EXPECT_FALSE(s.LoadBool("bool.f", true)); }},
        {"float", [](SaveStore& s) { s.Save("float", 0.1f); },
         [](const SaveStore& s) { EXPECT_EQ(s.LoadFloat("float", -1.f), 0.1f); }},
        {"tiny float", [](SaveStore& s) { s.Save("float.tiny", -3.75e-20f); },
         [](const SaveStore& s) { EXPECT_EQ(s.LoadFloat("float.tiny", -1.f), -3.75e-20f); }},
        {"double", [](SaveStore& s) { s.Save("double", 0.1); },
         [](const SaveStore& s) { EXPECT_EQ(s.LoadDouble("double", -1.0), 0.1); }},
        {"huge double", [](SaveStore& s) { s.Save("double.huge", -1.5e300); },
         [](const SaveStore& s) { EXPECT_EQ(s.LoadDouble("double.huge", -1.0), -1.5e300); }},
        {"NaN double", [](SaveStore& s) { s.Save("double.nan", std::nan("")); },
         [](const SaveStore& s) { EXPECT_TRUE(std::isnan(s.LoadDouble("double.nan", 1.0))); }},
        {"text literal", [](SaveStore& s) { s.Save("text", "'; DROP TABLE kv; --"); },
         [](const SaveStore& s) { EXPECT_EQ(s.LoadString("text", "x"), "'; DROP TABLE kv; --"); }},
        {"text with NUL and UTF-8", [=](SaveStore& s) { s.Save("text.nul", withNul); },
         [=](const SaveStore& s) { EXPECT_EQ(s.LoadString("text.nul", "x"), withNul); }},
        {"empty text", [](SaveStore& s) { s.Save("text.empty", std::string_view()); },
         [](const SaveStore& s) {
             // An empty text must be told apart from a missing key, which would give the default
             // "x" instead.
             EXPECT_TRUE(s.HasKey("text.empty"));
             EXPECT_EQ(s.LoadString("text.empty", "x"), "");
         }},
        {"text list",
         [](SaveStore& s) {
             // An empty entry, a comma, quotes and a bracket would each break a list that was
             // joined or quoted carelessly.
             s.Save("list", StringList{"", "a,b", "\"quoted\"", "ünï", "]"});
         },
         [](const SaveStore& s) {
             EXPECT_EQ(s.LoadStringList("list", {"x"}),
                       (StringList{"", "a,b", "\"quoted\"", "ünï", "]"}));
         }},
        {"empty text list", [](SaveStore& s) { s.Save("list.empty", StringList{}); },
         [](const SaveStore& s) { EXPECT_TRUE(s.LoadStringList("list.empty", {"x"}).empty()); }},
        {"enum list",
         [](SaveStore& s) {
             // Covers both ends of the int range, and an order that sorting would change.
             s.SaveEnumList("enums", {0, -1, INT_MAX, INT_MIN, 7});
         },
         [](const SaveStore& s) {
             EXPECT_EQ(s.LoadEnumList("enums", {9}), (EnumList{0, -1, INT_MAX, INT_MIN, 7}));
         }},
        {"bool table", [](SaveStore& s) { s.Save("table", kAsymmetricTable); },
         [](const SaveStore& s) { EXPECT_EQ(s.LoadBoolTable("table", {}), kAsymmetricTable); }},
        {"json record", [=](SaveStore& s) { s.SaveJson("record", record); },
         [=](const SaveStore& s) { EXPECT_EQ(s.LoadJson("record"), record); }},
        {"empty key", [](SaveStore& s) { s.Save("", 41); },
         [](const SaveStore& s) { EXPECT_EQ(s.LoadInt("", 0), 41); }},
        {"UTF-8 key", [](SaveStore& s) { s.Save("ключ", 42); },
         [](const SaveStore& s) { EXPECT_EQ(s.LoadInt("ключ", 0), 42); }},
        {"type changes on overwrite",
         [](SaveStore& s) {
             // The second save must replace the type along with the value, or the text read would
             // find an int.
             s.Save("slot", 5);
             s.Save("slot", "five");
         },
         [](const SaveStore& s) { EXPECT_EQ(s.LoadString("slot", "x"), "five"); }},
    };
}

TEST_F(SaveStoreTest, EveryTypeRoundTripsAndSurvivesReopen) {
    // Starts before the store opens, so messages from opening and reopening count too.
    LogCapture cap;
    const auto cases = RoundTripCases();
    {
        SaveStore store(StorePath());
        EXPECT_FALSE(store.SetAsidePath());
        // All are saved before the first check, so a save that disturbed another key would show.
        for (const auto& c : cases) c.save(store);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            c.check(store);
        }
    }
    SaveStore reopened(StorePath());
    EXPECT_FALSE(reopened.SetAsidePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("after reopen: ") + c.name);
        c.check(reopened);
    }
    EXPECT_EQ(cap.CountAt(LogLevel::Warning), 0);
    EXPECT_EQ(cap.CountAt(LogLevel::Error), 0);
}

TEST_F(SaveStoreTest, MissingKeysGiveDefaultsSilently) {
    // Opened before the capture starts, so only the reads below can add entries.
    SaveStore store(StorePath());
    LogCapture cap;
    EXPECT_EQ(store.LoadInt("none", 7), 7);
    EXPECT_TRUE(store.LoadBool("none", true));
    EXPECT_EQ(store.LoadFloat("none", 2.5f), 2.5f);
    EXPECT_EQ(store.LoadDouble("none", 3.5), 3.5);
    EXPECT_EQ(store.LoadString("none", "def"), "def");
    EXPECT_EQ(store.LoadStringList("none", {"a"}), StringList{"a"});
    EXPECT_EQ(store.LoadEnumList("none", {4}), EnumList{4});
    EXPECT_EQ(store.LoadBoolTable("none", kAsymmetricTable), kAsymmetricTable);
    // LoadJson is called without a default and answers with an empty optional.
    EXPECT_EQ(store.LoadJson("none"), std::nullopt);
    EXPECT_FALSE(store.HasKey("none"));
    EXPECT_TRUE(cap.Entries().empty());
}

TEST_F(SaveStoreTest, WrongTypeGivesDefaultAndWarns) {
    // Each default differs from what a silent conversion would give: a stored true would read as 1
    // but 7 is expected, and a stored 0 would read as false but true is expected.
    struct Case {
        std::function<void(SaveStore&)> save;
        std::function<bool(const SaveStore&)> loadGivesDefault;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {[](SaveStore& s) { s.Save("gold", "lots"); },
         [](const SaveStore& s) { return s.LoadInt("gold", 7) == 7; },
         "Save key gold holds text, read as int"},
        {[](SaveStore& s) { s.Save("speed", 1.5); },
         [](const SaveStore& s) { return s.LoadFloat("speed", 2.f) == 2.f; },
         "Save key speed holds double, read as float"},
        {[](SaveStore& s) { s.Save("pace", 1.5f); },
         [](const SaveStore& s) { return s.LoadDouble("pace", 2.0) == 2.0; },
         "Save key pace holds float, read as double"},
        {[](SaveStore& s) { s.Save("sound", true); },
         [](const SaveStore& s) { return s.LoadInt("sound", 7) == 7; },
         "Save key sound holds bool, read as int"},
        {[](SaveStore& s) { s.Save("wins", 0); },
         [](const SaveStore& s) { return s.LoadBool("wins", true); },
         "Save key wins holds int, read as bool"},
        {[](SaveStore& s) { s.Save("names", StringList{"1"}); },
         [](const SaveStore& s) { return s.LoadEnumList("names", {9}) == EnumList{9}; },
         "Save key names holds text_list, read as enum_list"},
        {[](SaveStore& s) { s.SaveEnumList("suits", {1}); },
         [](const SaveStore& s) { return s.LoadStringList("suits", {"d"}) == StringList{"d"}; },
         "Save key suits holds enum_list, read as text_list"},
        {[](SaveStore& s) {
             s.SaveJson("run", {{"floor", 3}});
         },
         [](const SaveStore& s) { return s.LoadString("run", "d") == "d"; },
         "Save key run holds json, read as text"},
        {[](SaveStore& s) { s.Save("grid", kAsymmetricTable); },
         [](const SaveStore& s) { return !s.LoadJson("grid").has_value(); },
         "Save key grid holds bool_table, read as json"},
        {[](SaveStore& s) { s.Save("title", "[[true]]"); },
         [](const SaveStore& s) {
             return s.LoadBoolTable("title", kAsymmetricTable) == kAsymmetricTable;
         },
         "Save key title holds text, read as bool_table"},
    };
    SaveStore store(StorePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        c.save(store);
        // A new capture for each case, started after the save, so the single entry expected below
        // can only come from the read.
        LogCapture cap;
        EXPECT_TRUE(c.loadGivesDefault(store));
        EXPECT_EQ(cap.Count(LogLevel::Warning, c.warning), 1);
        EXPECT_EQ(cap.Entries().size(), 1u);
    }
    // A wrong-type read leaves the stored value alone.
    EXPECT_EQ(store.LoadString("gold"), "lots");
    EXPECT_EQ(store.LoadDouble("speed"), 1.5);
}

TEST_F(SaveStoreTest, DeleteKeyRemovesOnlyThatKeyForGood) {
    {
        SaveStore store(StorePath());
        store.Save("gold", 10);
        store.Save("gems", 3);
        EXPECT_TRUE(store.HasKey("gold"));
        store.DeleteKey("gold");
        EXPECT_FALSE(store.HasKey("gold"));
        EXPECT_EQ(store.LoadInt("gold", -1), -1);
        // Deleting a key that was not saved is no error and logs nothing.
        LogCapture cap;
        store.DeleteKey("never-saved");
        EXPECT_TRUE(cap.Entries().empty());
    }
    SaveStore reopened(StorePath());
    EXPECT_FALSE(reopened.HasKey("gold"));
    EXPECT_EQ(reopened.LoadInt("gems", -1), 3);
}

TEST_F(SaveStoreTest, DamagedValuesGiveDefaultsAndLogErrors) {
    { SaveStore create(StorePath()); }
    // Written past the store's own encoding, so type tag and value can disagree. 99999999999 is
    // above the int maximum of 2147483647, the grid has one row instead of three, and the json
    // text breaks off after its key.
    RawExec(StorePath(),
            "INSERT INTO kv VALUES('names', 'text_list', 'not json'),"
            "('mixed', 'text_list', '[\"a\", 1]'),"
            "('suits', 'enum_list', '[1, \"x\"]'),"
            "('wide', 'enum_list', '[99999999999]'),"
            "('grid', 'bool_table', '[[true, false, true]]'),"
            "('run', 'json', '{\"floor\": '),"
            "('coins', 'int', '12abc'), ('gone', 'int', NULL), ('huge', 'int', 99999999999),"
            "('flag', 'bool', 'yes'), ('speed', 'float', 'fast'), ('time', 'double', x'00'),"
            "('name', 'text', 7), ('whole', 'double', 3);");
    SaveStore store(StorePath());
    // Bad values in a sound file cost only their own keys. The store as a whole is not set aside.
    ASSERT_FALSE(store.SetAsidePath());
    LogCapture cap;
    // The mixed list has one good entry, yet the whole default comes back: a list is taken
    // completely or not at all.
    EXPECT_EQ(store.LoadStringList("names", {"d"}), StringList{"d"});
    EXPECT_EQ(store.LoadStringList("mixed", {"d"}), StringList{"d"});
    EXPECT_EQ(store.LoadEnumList("suits", {9}), EnumList{9});
    EXPECT_EQ(store.LoadEnumList("wide", {9}), EnumList{9});
    EXPECT_EQ(store.LoadBoolTable("grid", kAsymmetricTable), kAsymmetricTable);
    EXPECT_EQ(store.LoadJson("run"), std::nullopt);
    EXPECT_EQ(cap.Count(LogLevel::Error, "Save key names holds a damaged text_list value"), 1);
    EXPECT_EQ(cap.Count(LogLevel::Error, "Save key mixed holds a damaged text_list value"), 1);
    EXPECT_EQ(cap.Count(LogLevel::Error, "Save key suits holds a damaged enum_list value"), 1);
    EXPECT_EQ(cap.Count(LogLevel::Error, "Save key wide holds a damaged enum_list value"), 1);
    EXPECT_EQ(cap.Count(LogLevel::Error, "Save key grid holds a damaged bool_table value"), 1);
    EXPECT_EQ(cap.Count(LogLevel::Error, "Save key run holds a damaged json value"), 1);

    // Scalars stored in another shape than the one their tag promises.
    EXPECT_EQ(store.LoadInt("coins", 5), 5);
    EXPECT_EQ(store.LoadInt("gone", 5), 5);
    EXPECT_EQ(store.LoadInt("huge", 5), 5);
    EXPECT_EQ(store.LoadBool("flag", true), true);
    EXPECT_EQ(store.LoadFloat("speed", 1.5f), 1.5f);
    EXPECT_EQ(store.LoadDouble("time", 2.5), 2.5);
    EXPECT_EQ(store.LoadString("name", "d"), "d");
    for (const char* key : {"coins", "gone", "huge"})
        EXPECT_EQ(cap.Count(LogLevel::Error,
                            std::string("Save key ") + key + " holds a damaged int value"),
                  1)
            << key;
    EXPECT_EQ(cap.Count(LogLevel::Error, "Save key flag holds a damaged bool value"), 1);
    EXPECT_EQ(cap.Count(LogLevel::Error, "Save key speed holds a damaged float value"), 1);
    EXPECT_EQ(cap.Count(LogLevel::Error, "Save key time holds a damaged double value"), 1);
    EXPECT_EQ(cap.Count(LogLevel::Error, "Save key name holds a damaged text value"), 1);
    // A whole number is a fine real.
    EXPECT_EQ(store.LoadDouble("whole", 0), 3.0);
}

TEST_F(SaveStoreTest, WritesTheFileRefusesAreKeptInMemoryAndWrittenOnceItTakesThemAgain) {
    SaveStore store(StorePath());
    store.Save("gold", 10);
    store.Save("gems", 2);
    // Pull the table away under the open store's cached statements.
    RawExec(StorePath(), "DROP TABLE kv");
    LogCapture cap;
    // Fails outside a batch, so the one error logged below names this key.
    store.Save("gold", 11);
    store.BeginBatch();
    store.Save("keys", 1);
    store.DeleteKey("gems");
    // The whole batch fails to commit too, but its save and its delete stay in effect for reads
    // through this store.
    store.CommitBatch();
    store.DeleteKey("missing");  // never there: nothing to keep
    // What the player has stays, read from memory.
    EXPECT_EQ(store.LoadInt("gold", -1), 11);
    EXPECT_EQ(store.LoadInt("keys", -1), 1);
    EXPECT_FALSE(store.HasKey("gems"));
    // One error: later failed writes repeat the first.
    EXPECT_EQ(cap.CountAt(LogLevel::Error), 1);
    EXPECT_EQ(cap.CountContaining(LogLevel::Error, "Save store error while saving key gold: "), 1);
    ASSERT_TRUE(store.WriteTrouble());
    // The reason is SQLite's own message, passed on unchanged.
    EXPECT_EQ(store.WriteTrouble()->reason, "no such table: kv");
    EXPECT_EQ(store.WriteTrouble()->folder, StorePath().parent_path());

    // The file takes writes again: the next commit writes everything since.
    RawExec(StorePath(), "CREATE TABLE kv(key TEXT PRIMARY KEY, type TEXT NOT NULL, value BLOB)");
    // Only one new key is saved here, yet the commit also has to bring gold and keys, which were
    // refused earlier.
    store.BeginBatch();
    store.Save("wins", 3);
    store.CommitBatch();
    SaveStore other(StorePath());
    EXPECT_EQ(other.LoadInt("gold", -1), 11);
    EXPECT_EQ(other.LoadInt("keys", -1), 1);
    EXPECT_EQ(other.LoadInt("wins", -1), 3);
    EXPECT_FALSE(other.HasKey("gems"));
    // Recovering must not log an error of its own.
    EXPECT_EQ(cap.CountAt(LogLevel::Error), 1);
}

// The disk fills at some point of a batch's commit (before it, inside the WAL's
// frames, near its end): the batch stays as saved, in memory, and frames that
// save nothing write it, whole, once the disk has room again.
TEST_F(SaveStoreTest, ABatchAFullDiskRefusesIsKeptAndWrittenWholeOnceThereIsRoom) {
    // The number of bytes the disk still takes before it refuses, which moves the point of failure
    // within the commit.
    for (const int room : {0, 600, 5000}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
        fs::remove_all(StorePath().parent_path());
        // Declared before the store, so it is in place when the store opens and is still there
        // when the store closes.
        testing_support::FaultyDisk disk;
        SaveStore store(StorePath());
        // These two are committed while the disk works. They are the old state that another
        // connection must still find after the failure.
        store.Save("gold", 1);
        store.Save("gems", 1);
        LogCapture cap;
        disk.FailWritesAfter(room);
        store.BeginBatch();
        store.Save("gold", 2);
        store.SaveJson("map", {{"layers", std::vector<int>(800, 7)}});  // some pages
        store.DeleteKey("gems");
        store.CommitBatch();
        // Makes sure the failure really took place; with enough room the checks below would test
        // nothing.
        ASSERT_GT(disk.refusedWrites(), 0);
        EXPECT_EQ(store.LoadInt("gold"), 2);
        EXPECT_FALSE(store.HasKey("gems"));
        EXPECT_TRUE(store.LoadJson("map"));
        EXPECT_EQ(cap.CountAt(LogLevel::Error), 1);
        ASSERT_TRUE(store.WriteTrouble());
        {
            // A fresh store on the same path sees only what was committed: gold is 1 there while
            // the first store answers 2.
            SaveStore other(StorePath());
            EXPECT_EQ(other.LoadInt("gold"), 1) << "nothing of the batch on disk";
            EXPECT_TRUE(other.HasKey("gems"));
        }

        disk.Heal();
        // These frames save nothing, so it is the empty batches that must bring the retry. Their
        // number leaves room for a retry that does not come in the very first frame.
        for (int frame = 0; frame < 60; ++frame) {
            store.BeginBatch();
            store.CommitBatch();
        }
        SaveStore other(StorePath());
        EXPECT_EQ(other.LoadInt("gold"), 2);
        EXPECT_FALSE(other.HasKey("gems"));
        EXPECT_TRUE(other.LoadJson("map"));
        // The count still includes the error from the failed commit, so neither the waiting frames
        // nor the late write added another.
        EXPECT_EQ(cap.CountAt(LogLevel::Error), 1);
    }
}

// Stores that cannot be written: one error, the trouble with its folder, and a
// game that plays on with working saves in memory.
TEST_F(SaveStoreTest, AStoreThatCannotBeWrittenIsReportedOnceAndPlaysOnInMemory) {
    const fs::path blocker = dir_ / "blocker";
    WriteBytes(blocker, "not a folder");
    // SQLite takes an empty file for an empty store, one without the table.
    fs::create_directories(dir_ / "empty");
    const fs::path empty = dir_ / "empty" / "save.db";
    WriteBytes(empty, "");
    {
        // Closed again before the cases run, which leaves a good store with gold at 40 for the
        // read-only case.
        SaveStore seed(StorePath());
        seed.Save("gold", 40);
    }
    struct Case {
        const char* name;
        fs::path path;
        SaveStore::Mode mode;
        int gold;  // what the store reads at first
    };
    const Case cases[] = {
        {"a folder that is a file", blocker / "save.db", SaveStore::Mode::ReadWrite, 0},
        {"a read-only store", StorePath(), SaveStore::Mode::ReadOnly, 40},
        {"an empty read-only store", empty, SaveStore::Mode::ReadOnly, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case and compared at the end, to show that nothing reached the store
        // file.
        const std::string before = ReadBytes(StorePath());
        LogCapture cap;
        SaveStore store(c.path, c.mode);
        EXPECT_FALSE(store.SetAsidePath());
        EXPECT_EQ(store.LoadInt("gold"), c.gold);
        // Twenty single saves and one batch all fail to reach the file, and still only one error
        // may be logged for them.
        for (int i = 0; i < 20; ++i) store.Save("key" + std::to_string(i), i);
        store.BeginBatch();
        store.Save("gold", 41);
        store.DeleteKey("key3");
        store.CommitBatch();
        EXPECT_EQ(store.LoadInt("gold"), 41);
        EXPECT_EQ(store.LoadInt("key19"), 19);
        EXPECT_FALSE(store.HasKey("key3"));

        EXPECT_EQ(cap.CountAt(LogLevel::Error), 1);
        EXPECT_EQ(cap.CountContaining(LogLevel::Error, c.path.parent_path().string()), 1);
        ASSERT_TRUE(store.WriteTrouble());
        EXPECT_FALSE(store.WriteTrouble()->reason.empty());
        EXPECT_EQ(store.WriteTrouble()->folder, c.path.parent_path());
        EXPECT_EQ(ReadBytes(blocker), "not a folder");
        EXPECT_EQ(ReadBytes(StorePath()), before);
        EXPECT_EQ(ReadBytes(empty), "");
    }
    // Opened for writing, the store still says 40: the 41 saved by the read-only one stayed in its
    // memory.
    SaveStore reopened(StorePath());
    EXPECT_EQ(reopened.LoadInt("gold"), 40);
    EXPECT_FALSE(reopened.WriteTrouble());
}

// The same through file permissions, as a player without write access meets it.
// Root may write anything, so as root the check runs as the unprivileged "nobody".
TEST_F(SaveStoreTest, AStoreTheUserMayNotWriteIsReadAndLeftAsItIs) {
    {
        SaveStore seed(StorePath());
        seed.Save("gold", 40);
    }
    // The store is closed at this point, so the folder holds just the files a finished session
    // leaves.
    const fs::path folder = StorePath().parent_path();
    std::vector<std::pair<fs::path, std::string>> before;
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::permissions(entry.path(),
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        before.emplace_back(entry.path(), ReadBytes(entry.path()));
    }
    // Without write permission on the folder itself, no new file can be put beside the store
    // either.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    // The other user must be able to pass through the test's folder to reach the store inside it.
    fs::permissions(dir_, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);

    // The check runs in a child because a process that has given up root cannot take it back, and
    // the parent still has to clean up.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The user id is changed last, since after that the process may no longer change its
        // groups.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(77);
        if (access(StorePath().c_str(), R_OK) != 0) _exit(78);  // a private temporary folder
        Log::SetConsoleLevel(LogLevel::Error);
        SaveStore store(StorePath());
        // The child's gtest results would not reach the parent, so each failed check leaves with
        // its own exit code, explained by the message at the end. _exit also keeps the child out
        // of the test's tear-down.
        if (store.SetAsidePath()) _exit(2);
        if (!store.WriteTrouble()) _exit(3);
        if (store.LoadInt("gold") != 40) _exit(4);
        store.Save("gold", 41);
        if (store.LoadInt("gold") != 41) _exit(5);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Write permission is restored before the remaining checks, any of which may end the test
    // early, so that tear-down can remove the folder.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    for (const auto& [path, bytes] : before) {
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(ReadBytes(path), bytes) << path;
    }
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    // 77 and 78 mean that the check could not be set up, so they skip the test instead of failing
    // it.
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "could not drop root to the user nobody";
    if (WEXITSTATUS(status) == 78)
        GTEST_SKIP() << "the unprivileged user cannot reach " << dir_ << " (TMPDIR is private)";
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "2 set aside, 3 no trouble, 4 progress unread, 5 save lost";
}

TEST_F(SaveStoreTest, UnopenablePathFallsBackToMemoryWithoutTouchingAnything) {
    // A file where the folder should be: the store cannot be created at all.
    const fs::path blocker = dir_ / "blocker";
    WriteBytes(blocker, "not a folder");
    LogCapture cap;
    SaveStore store(blocker / "save.db");
    EXPECT_FALSE(store.SetAsidePath());
    EXPECT_EQ(ReadBytes(blocker), "not a folder");
    // The path appears in exactly one error, so the player can be told where saving went wrong.
    EXPECT_EQ(cap.CountContaining(LogLevel::Error, blocker.string()), 1);
    store.Save("gold", 5);
    EXPECT_EQ(store.LoadInt("gold"), 5);
}

TEST_F(SaveStoreBatchTest, PendingWritesAreReadableButOnlyCommittedOnesAreShared) {
    SaveStore store(StorePath());
    store.Save("single", 1);
    store.BeginBatch();
    store.Save("gold", 50);
    store.SaveJson("run", {{"floor", 2}});
    // A pending delete counts for this store at once, while the other connection below still reads
    // the committed 1.
    store.DeleteKey("single");
    EXPECT_EQ(store.LoadInt("gold"), 50);
    EXPECT_EQ(store.LoadJson("run"), (nlohmann::json{{"floor", 2}}));
    EXPECT_FALSE(store.HasKey("single"));

    SaveStore other(StorePath());
    ASSERT_FALSE(other.SetAsidePath());
    EXPECT_EQ(other.LoadInt("single", -1), 1);  // a single save is committed at once
    EXPECT_FALSE(other.HasKey("gold"));
    EXPECT_FALSE(other.HasKey("run"));

    // Save, json record and delete become visible to the other connection together.
    store.CommitBatch();
    EXPECT_EQ(other.LoadInt("gold"), 50);
    EXPECT_EQ(other.LoadJson("run"), (nlohmann::json{{"floor", 2}}));
    EXPECT_FALSE(other.HasKey("single"));
}

TEST_F(SaveStoreBatchTest, RepeatedBeginAndStrayCommitAreHarmless) {
    LogCapture cap;
    SaveStore store(StorePath());
    SaveStore other(StorePath());
    // No batch is open yet, so this must do nothing, and the batch below must still work.
    store.CommitBatch();
    store.BeginBatch();
    store.Save("a", 1);
    store.BeginBatch();  // still the same batch
    store.Save("b", 2);
    // Had the second BeginBatch committed the first, the other store would see "a" already.
    EXPECT_FALSE(other.HasKey("a"));
    store.CommitBatch();
    EXPECT_EQ(other.LoadInt("a"), 1);
    EXPECT_EQ(other.LoadInt("b"), 2);
    store.CommitBatch();
    store.Save("c", 3);  // back to one transaction per save
    EXPECT_EQ(other.LoadInt("c"), 3);
    EXPECT_TRUE(cap.Entries().empty());
}

// Reads in a frame or a scope are kept; the store's own writes must still show
// at once, and another connection's commits from the next frame or scope on.
TEST_F(SaveStoreBatchTest, KeptReadsFollowOwnWritesAndOtherConnectionsNextLook) {
    SaveStore store(StorePath());
    SaveStore other(StorePath());
    store.Save("gold", 1);
    {
        // The first read of a key decides what the scope keeps for it, and that a key is missing
        // is kept as well.
        const SaveStore::ReadScope look(store);
        EXPECT_EQ(store.LoadInt("gold"), 1);
        EXPECT_FALSE(store.HasKey("keys"));
        other.Save("gold", 2);
        other.Save("keys", 4);
        EXPECT_EQ(store.LoadInt("gold"), 1);  // one look at the file per scope
        EXPECT_FALSE(store.HasKey("keys"));
        // Goes over the 2 the other connection committed meanwhile, and replaces the kept 1 for
        // the reads that follow.
        store.Save("gold", 3);
        EXPECT_EQ(store.LoadInt("gold"), 3);
        store.Save("name", "ann");
        EXPECT_EQ(store.LoadString("name"), "ann");
        store.DeleteKey("name");
        EXPECT_FALSE(store.HasKey("name"));
    }
    EXPECT_EQ(store.LoadInt("keys"), 4);  // outside a scope every read asks the file
    other.Save("gold", 5);
    EXPECT_EQ(store.LoadInt("gold"), 5);

    store.BeginBatch();
    // This read makes the batch keep 5, which sets up the save below.
    EXPECT_EQ(store.LoadInt("gold"), 5);
    other.Save("gold", 6);
    other.DeleteKey("keys");
    store.Save("gold", 6);  // equal to the file's row, though the kept row says 5
    EXPECT_EQ(store.LoadInt("gold"), 6);
    store.CommitBatch();
    store.BeginBatch();  // the next frame sees the other connection's delete
    EXPECT_FALSE(store.HasKey("keys"));
    EXPECT_EQ(store.LoadInt("gold"), 6);
    store.CommitBatch();
    EXPECT_EQ(other.LoadInt("gold"), 6);
}

TEST_F(SaveStoreBatchTest, DestructorCommitsAnOpenBatch) {
    {
        SaveStore store(StorePath());
        store.BeginBatch();
        // No CommitBatch follows. Closing the store at the end of the scope has to write it.
        store.Save("gold", 9);
    }
    SaveStore reopened(StorePath());
    EXPECT_EQ(reopened.LoadInt("gold"), 9);
}

// A real store with enough rows to span many pages.
void FillStore(const fs::path& p) {
    SaveStore store(p);
    // One transaction for all 300 rows instead of 300 of them. The values come to 300 * 200 =
    // 60000 bytes, well above the size the truncation case asks for.
    store.BeginBatch();
    for (int i = 0; i < 300; ++i)
        store.Save("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    store.CommitBatch();
    RawExec(p, "PRAGMA wal_checkpoint(TRUNCATE)");  // every page in the store file itself
}

// Both paths must stand in the same message, so that the player can tell which file was replaced
// and where it went.
bool ErrorNamesBoth(const LogCapture& cap, const fs::path& a, const fs::path& b) {
    return std::any_of(cap.Entries().begin(), cap.Entries().end(), [&](const LogEntry& e) {
        return e.level == LogLevel::Error && e.message.find(a.string()) != std::string::npos &&
               e.message.find(b.string()) != std::string::npos;
    });
}

TEST_F(SaveStoreDamageTest, DamagedStoreIsKeptAsideAndAFreshOneOpens) {
    // The damage is done to an empty folder before the store opens. withWal says whether a -wal
    // file has to move along with the store.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        bool withWal;
    };
    const std::vector<Case> cases = {
        {"garbage",
         [](const fs::path& p) {
             std::string junk;
             // The fixed seed gives the same garbage in every run.
             std::mt19937 rng(7);
             for (int i = 0; i < 5000; ++i) junk.push_back(static_cast<char>(rng()));
             WriteBytes(p, junk);
         },
         false},
        {"garbage with a -wal companion",
         [](const fs::path& p) {
             WriteBytes(p, std::string(4096, 'x'));
             WriteBytes(p.string() + "-wal", "left over journal bytes");
         },
         true},
        {"truncated store",
         [](const fs::path& p) {
             FillStore(p);
             const std::string whole = ReadBytes(p);
             // More than 8 pages of 4096 bytes, so the cut at half the size really loses pages
             // with rows in them.
             ASSERT_GT(whole.size(), 8u * 4096);
             WriteBytes(p, whole.substr(0, whole.size() / 2));
         },
         false},
        {"someone else's kv table",
         [](const fs::path& p) {
             // A perfectly valid SQLite file whose table has other columns. Opening has to look at
             // the table's shape, not only at whether the file can be read.
             RawExec(p, "CREATE TABLE kv(a INTEGER, b TEXT); INSERT INTO kv VALUES(1, 'x');");
         },
         false},
    };
    // The store's name, then digit groups of 8 and 6, then an optional number.
    const std::regex asideName(R"(save\.db\.damaged-\d{8}-\d{6}(-\d+)?)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(StorePath().parent_path());
        fs::create_directories(StorePath().parent_path());
        c.damage(StorePath());
        // Both files are read before the store opens, because opening moves them.
        const std::string original = ReadBytes(StorePath());
        const std::string originalWal = ReadBytes(StorePath().string() + "-wal");

        LogCapture cap;
        {
            SaveStore store(StorePath());
            ASSERT_TRUE(store.SetAsidePath());
            const fs::path aside = *store.SetAsidePath();
            EXPECT_EQ(aside.parent_path(), StorePath().parent_path());
            EXPECT_TRUE(std::regex_match(aside.filename().string(), asideName)) << aside;
            EXPECT_EQ(ReadBytes(aside), original);
            if (c.withWal) {
                EXPECT_EQ(ReadBytes(aside.string() + "-wal"), originalWal);
            }
            EXPECT_TRUE(ErrorNamesBoth(cap, StorePath(), aside));

            // The truncated store did hold key1, so finding it here would mean that old rows
            // leaked into the fresh store.
            EXPECT_FALSE(store.HasKey("key1"));
            store.Save("key1", 5);
            EXPECT_EQ(store.LoadInt("key1"), 5);
        }
        cap.Clear();
        SaveStore reopened(StorePath());
        // The replacement must be a complete store itself, or the next start would set it aside
        // again.
        EXPECT_FALSE(reopened.SetAsidePath());
        EXPECT_EQ(reopened.LoadInt("key1"), 5);
        EXPECT_EQ(cap.CountAt(LogLevel::Error), 0);
    }
}

TEST_F(SaveStoreDamageTest, SecondDamagedStoreNeverOverwritesTheFirst) {
    fs::create_directories(StorePath().parent_path());
    std::vector<fs::path> asides;
    for (const char* junk : {"first junk", "second junk", "third junk"}) {
        // The fresh store's WAL would hold a whole store; the junk replaces both.
        for (const char* companion : {"-wal", "-shm"}) fs::remove(StorePath().string() + companion);
        // Each round starts with other words, so every kept file can be traced to its own round.
        WriteBytes(StorePath(), std::string(junk) + std::string(600, '#'));
        SaveStore store(StorePath());
        ASSERT_TRUE(store.SetAsidePath());
        asides.push_back(*store.SetAsidePath());
    }
    // The three files are set aside in quick succession, so a name made from the clock alone could
    // repeat. Both the names and the contents must stay distinct.
    ASSERT_EQ(asides.size(), 3u);
    EXPECT_NE(asides[0], asides[1]);
    EXPECT_NE(asides[1], asides[2]);
    EXPECT_NE(asides[0], asides[2]);
    EXPECT_EQ(ReadBytes(asides[0]), "first junk" + std::string(600, '#'));
    EXPECT_EQ(ReadBytes(asides[1]), "second junk" + std::string(600, '#'));
    EXPECT_EQ(ReadBytes(asides[2]), "third junk" + std::string(600, '#'));
}

// The writer child's values: each carries its iteration number so a reader can tell a
// whole value from a torn one.
StringList ListFor(int i) {
    // The length varies with the number as well: 23 gives 1 + 23 % 7 = 3 entries of "23". A list
    // with the wrong length is therefore noticed too.
    return StringList(1 + i % 7, std::to_string(i));
}
nlohmann::json RecordFor(int i, bool batch) {
    // The check value follows from i, for example 23 * 31 + 7 = 720, so fields from two different
    // iterations cannot match.
    return {{"i", i}, {"check", i * 31 + 7}, {"batch", batch}};
}
// Keeps batch and single keys apart: kind "n" with slot 4 is "bn4" in a batch and "n4" otherwise.
std::string Key(const char* kind, bool batch, int slot) {
    std::string key = batch ? "b" : "";
    key += kind;
    key += std::to_string(slot);
    return key;
}

// Writes until killed: groups of ten iterations alternate between one batch holding the
// whole group and thirty single saves. Only ever leaves through _exit.
[[noreturn]] void RunWriter(const fs::path& path, int base, int readyFd) {
    SaveStore store(path);
    if (store.SetAsidePath()) _exit(2);
    // Bases are multiples of 1000000, so the first group number is even and the first group is
    // always a batch. The parent's checks depend on that.
    for (int group = base / 10;; ++group) {
        const bool batch = group % 2 == 0;
        if (batch) store.BeginBatch();
        for (int i = group * 10; i < group * 10 + 10; ++i) {
            // Every group reuses the same ten slots, so later groups overwrite earlier ones and a
            // kill can land in the middle of an overwrite.
            const int slot = i % 10;
            store.Save(Key("k", batch, slot), ListFor(i));
            store.Save(Key("n", batch, slot), i);
            store.SaveJson(Key("r", batch, slot), RecordFor(i, batch));
        }
        if (batch) store.CommitBatch();
        // The byte is sent once, after the first group has been committed, so the parent does not
        // kill before this round has left a whole batch.
        if (group == base / 10) {
            const char ready = 1;
            if (write(readyFd, &ready, 1) != 1) _exit(3);
        }
        // Ends a writer that was not killed, so it cannot run on for ever.
        if (group - base / 10 > 100000) _exit(4);
    }
}

// Checks one slot's values; returns the iteration they agree on, or -1 when absent.
int CheckSlot(const SaveStore& store, bool batch, int slot) {
    // Only this store's reads are used, with -1 or an empty list standing for a missing value. For
    // single saves the three values may come from different iterations, since a kill can fall
    // between their transactions.
    const StringList list = store.LoadStringList(Key("k", batch, slot));
    const int n = store.LoadInt(Key("n", batch, slot), -1);
    const auto record = store.LoadJson(Key("r", batch, slot));
    int fromList = -1;
    if (!list.empty()) {
        const auto& s = list[0];
        // The number must use up the entire text, so a value with a cut or foreign tail is
        // refused.
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), fromList);
        EXPECT_TRUE(ec == std::errc() && end == s.data() + s.size()) << s;
        // Iteration i is stored in slot i % 10, so a value found under another slot's key fails
        // here.
        EXPECT_EQ(fromList % 10, slot);
        EXPECT_EQ(list, ListFor(fromList));
    }
    if (n != -1) {
        EXPECT_EQ(n % 10, slot);
    }
    int fromRecord = -1;
    if (record) {
        fromRecord = record->value("i", -1);
        EXPECT_EQ(fromRecord % 10, slot);
        EXPECT_EQ(*record, RecordFor(fromRecord, batch));
    }
    if (batch) {
        // One transaction wrote all three, so all three agree.
        EXPECT_EQ(fromList, n);
        EXPECT_EQ(fromRecord, n);
    }
    return n;
}

TEST_F(SaveStoreCrashTest, KilledWriterNeverLeavesATornOrDamagedStore) {
    std::vector<int> delaysMs = {1, 3, 6, 10, 15, 22, 30, 40};
    // Seeded differently in each run to vary the moment of the kill. The trace below names the
    // round and its delay.
    std::mt19937 rng(std::random_device{}());
    std::shuffle(delaysMs.begin(), delaysMs.end(), rng);
    fs::create_directories(StorePath().parent_path());

    for (std::size_t round = 0; round < delaysMs.size(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", kill after " +
                     std::to_string(delaysMs[round]) + " ms");
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        // Every round writes from a higher base, so values left by an earlier round are smaller
        // and can be recognised.
        const int base = static_cast<int>(round) * 1'000'000;
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(ready[0]);
            // Does not return, so the child cannot go on with the parent's loop.
            RunWriter(StorePath(), base, ready[1]);
        }
        // With the parent's copy of the write end closed, a writer that dies early ends the poll
        // at once instead of after 10 seconds. The check of its status below then catches it.
        close(ready[1]);
        pollfd wait{ready[0], POLLIN, 0};
        const bool started = poll(&wait, 1, 10000) == 1;
        close(ready[0]);
        if (started) {
            // Up to 999 microseconds on top spread the kills between whole milliseconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(delaysMs[round]) +
                                        std::chrono::microseconds(rng() % 1000));
        }
        kill(child, SIGKILL);
        int status = 0;
        // The child is reaped before the outcome is judged, so a failed assertion leaves no writer
        // running.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the writer never finished its first batch";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        LogCapture cap;
        // Opens the files just as the killed process left them. The next round's writer then
        // continues on this same store.
        SaveStore store(StorePath());
        ASSERT_FALSE(store.SetAsidePath());
        std::vector<int> batchIterations;
        for (int slot = 0; slot < 10; ++slot) {
            // The result is not used: single saves come in the second group, which this round's
            // writer may not have reached.
            CheckSlot(store, false, slot);
            batchIterations.push_back(CheckSlot(store, true, slot));
        }
        // Every round's writer commits a whole batch before it may be killed, and a
        // batch writes every slot of one group.
        for (int i : batchIterations) {
            EXPECT_GE(i, base);
            // Ten iterations of one group share i / 10, for example 1000020 to 1000029 all give
            // 100002. A mix of groups would mean a batch was only partly written.
            EXPECT_EQ(i / 10, batchIterations[0] / 10);
        }
        EXPECT_EQ(cap.CountAt(LogLevel::Warning), 0);
        EXPECT_EQ(cap.CountAt(LogLevel::Error), 0);
    }
}

TEST_F(SaveStoreDefaultTest, DefaultIsTheSetStoreOrAnInMemoryFallback) {
    // The default is shared by the whole process, so it is remembered here and put back at the
    // end.
    SaveStore* previous = SaveStore::HasDefault() ? &SaveStore::Default() : nullptr;
    {
        SaveStore store(StorePath());
        SaveStore::SetDefault(&store);
        EXPECT_TRUE(SaveStore::HasDefault());
        EXPECT_EQ(&SaveStore::Default(), &store);
    }
    // A store that goes away does not leave a dangling default behind.
    EXPECT_FALSE(SaveStore::HasDefault());

    LogCapture cap;
    SaveStore& fallback = SaveStore::Default();
    // At most one and not exactly one, because something earlier in the same process may have
    // caused the report already.
    EXPECT_LE(cap.Count(LogLevel::Error, "No save store is set; using an in-memory store"), 1);
    cap.Clear();
    EXPECT_EQ(&SaveStore::Default(), &fallback);
    EXPECT_TRUE(cap.Entries().empty());  // reported once per process, not on every call
    // The fallback serves calls to Default but does not count as a store that was set.
    EXPECT_FALSE(SaveStore::HasDefault());
    fallback.Save("gold", 3);
    EXPECT_EQ(SaveStore::Default().LoadInt("gold"), 3);
    // The fallback goes on living after this test, so the key is removed again.
    fallback.DeleteKey("gold");
    // SQLite's name for an in-memory database must not have been taken as a file name.
    EXPECT_FALSE(fs::exists(fs::current_path() / ":memory:"));

    SaveStore::SetDefault(previous);
}

}  // namespace
}  // namespace engine
