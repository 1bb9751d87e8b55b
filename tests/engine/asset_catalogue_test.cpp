/*
 * Runs the asset catalogue against small JSON files written to a temporary folder, and checks
 * which records a label brings back and which errors are logged. Each test writes its files first
 * and then asks for a label, because the catalogue keeps what it has read until its root is set
 * again. The catalogue is one shared instance, so the fixture swaps its root before each test and
 * puts the old one back afterwards. Log captures are compared by exact text and by total, so an
 * extra message fails a test as surely as a missing one.
 */
#include "engine/asset_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/log.h"
#include "engine/time.h"

namespace {

namespace fs = std::filesystem;

// A temporary content root; the catalogue points back at the real one afterwards.
class AssetCatalogue : public ::testing::Test {
  protected:
    void SetUp() override {
        // The old root has to be read before SetRoot below replaces it; TearDown has no other way
        // to find it.
        previous_ = engine::AssetCatalogue::Instance().Root();
        // Unique per run: other checkouts may run this suite at the same time.
        root_ = fs::temp_directory_path() /
                ("records_test_" + std::to_string(std::random_device{}()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything an earlier run left under the same name, so a test sees just the files
        // it writes itself.
        fs::remove_all(root_);
        fs::create_directories(root_ / "data" / "records");
        // No record file exists yet at this point. The tests still find what they write later, so
        // files are read no earlier than the first load.
        engine::AssetCatalogue::Instance().SetRoot(root_);
    }
    void TearDown() override {
        // The shared instance is pointed away before the folder is deleted, so it is not left with
        // a root that no longer exists.
        engine::AssetCatalogue::Instance().SetRoot(previous_);
        fs::remove_all(root_);
    }
    void Write(const std::string& file, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next load reads it.
        std::ofstream(root_ / "data" / "records" / file) << text;
    }
    // Moves the engine clock on by one sixtieth of a second; this fixture runs no application that
    // would do it.
    static void NextFrame() { engine::Time::BeginFrame(1.0f / 60); }

    fs::path root_;
    fs::path previous_;
};

// Keeps the order of the load, so comparing the result checks the order of the records as well as
// which ones matched.
std::vector<std::string> Names(const engine::AssetLoad& load) {
    std::vector<std::string> out;
    for (const auto& r : load.Records()) out.push_back(r.name);
    return out;
}

TEST_F(AssetCatalogue, LabelLoadIsDoneAtOnceInFileOrder) {
    // Written before a.json on purpose: the result a1, b1, b3 follows the file names and then the
    // place within a file, not the order of creation. The record b2 drops out because it lacks the
    // label.
    Write("b.json", R"({"records": [
        {"name": "b1", "labels": ["card"], "fields": {"cardId": "strike"}},
        {"name": "b2", "labels": ["skill"]},
        {"name": "b3", "labels": ["skill", "card"]}]})");
    Write("a.json", R"({"records": [{"name": "a1", "labels": ["card"]}]})");
    // A file of another type is passed over without a log entry, as the empty capture at the end
    // confirms.
    Write("notes.txt", "not records");
    engine::LogCapture cap;

    auto load = engine::AssetCatalogue::Instance().LoadByLabel("card");
    ASSERT_TRUE(load->IsDone());  // in the frame of the request
    EXPECT_TRUE(load->Succeeded());
    EXPECT_EQ(Names(*load), (std::vector<std::string>{"a1", "b1", "b3"}));
    const auto& b1 = load->Records()[1];
    EXPECT_EQ(b1.file, "b.json");
    EXPECT_EQ(b1.labels, std::vector<std::string>{"card"});
    EXPECT_EQ(b1.fields.at("cardId"), "strike");
    EXPECT_TRUE(load->Records()[0].fields.is_object());  // no "fields" reads as empty
    EXPECT_EQ(cap.Entries().size(), 0u);
}

TEST_F(AssetCatalogue, LabelNoRecordCarriesFails) {
    Write("a.json", R"({"records": [{"name": "a1", "labels": ["card"]}]})");
    auto load = engine::AssetCatalogue::Instance().LoadByLabel("Card");  // labels are exact
    NextFrame();
    ASSERT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Succeeded());
    EXPECT_TRUE(load->Records().empty());
}

TEST_F(AssetCatalogue, MalformedFilesAreSkippedAndTheRestLoads) {
    // The text breaks off in the middle of a record. The parser's own detail follows the bracket
    // in the message, so this error is matched by its beginning and the other two by their whole
    // text.
    Write("a_broken.json", R"({"records": [ {"name": "x", )");
    Write("b_shape.json", R"([{"name": "y", "labels": ["card"]}])");
    Write("c_list.json", R"({"records": {"name": "z", "labels": ["card"]}})");
    Write("d_good.json", R"({"records": [{"name": "good", "labels": ["card"]}]})");
    engine::LogCapture cap;
    auto load = engine::AssetCatalogue::Instance().LoadByLabel("card");
    NextFrame();
    EXPECT_TRUE(load->Succeeded());
    EXPECT_EQ(Names(*load), std::vector<std::string>{"good"});
    EXPECT_EQ(cap.CountContaining(engine::LogLevel::Error,
                                  "Records file \"a_broken.json\": not valid JSON ("),
              1);
    EXPECT_EQ(
        cap.Count(engine::LogLevel::Error,
                  "Records file \"b_shape.json\": expected an object with a \"records\" list"),
        1);
    EXPECT_EQ(cap.Count(engine::LogLevel::Error,
                        "Records file \"c_list.json\": expected an object with a \"records\" list"),
              1);
    EXPECT_EQ(cap.Entries().size(), 3u);
}

TEST_F(AssetCatalogue, MalformedRecordsAreSkippedAndTheRestLoads) {
    // Each of the first six records breaks one rule. The first three have no usable name and are
    // reported by their position from 0; the rest are reported by name.
    Write("cards.json", R"({"records": [
        5,
        {"labels": ["card"]},
        {"name": "", "labels": ["card"]},
        {"name": "r3", "labels": "card"},
        {"name": "r4", "labels": ["card", 3]},
        {"name": "r5", "labels": ["card"], "fields": [1]},
        {"name": "ok", "labels": ["card"], "fields": {}}]})");
    engine::LogCapture cap;
    auto load = engine::AssetCatalogue::Instance().LoadByLabel("card");
    NextFrame();
    EXPECT_EQ(Names(*load), std::vector<std::string>{"ok"});
    const std::string at = "Records file \"cards.json\": ";
    for (const std::string& e : {at + "record #0 skipped: not an object",
                                 at + "record #1 skipped: \"name\" must be a non-empty text",
                                 at + "record #2 skipped: \"name\" must be a non-empty text",
                                 at + "record \"r3\" skipped: \"labels\" must be a list of texts",
                                 at + "record \"r4\" skipped: \"labels\" must be a list of texts",
                                 at + "record \"r5\" skipped: \"fields\" must be an object"}) {
        EXPECT_EQ(cap.Count(engine::LogLevel::Error, e), 1) << e;
    }
    // Six bad records give six entries, so the good record logs nothing and no bad one is reported
    // twice.
    EXPECT_EQ(cap.Entries().size(), 6u);
}

TEST_F(AssetCatalogue, FilesAreReadOncePerRoot) {
    Write("a.json", R"({"records": [{"name": "first", "labels": ["card"]}]})");
    Write("z.json", "oops");
    engine::LogCapture cap;
    auto& catalogue = engine::AssetCatalogue::Instance();
    // The result is dropped; the call is there to make the catalogue read the files before a.json
    // is rewritten.
    catalogue.LoadByLabel("card");
    Write("a.json", R"({"records": [{"name": "second", "labels": ["card"]}]})");

    auto cached = catalogue.LoadByLabel("card");
    catalogue.SetRoot(root_);  // pointing again re-reads
    auto fresh = catalogue.LoadByLabel("card");
    NextFrame();
    // The earlier load still holds its own records after the root was set again and the files were
    // read anew.
    EXPECT_EQ(Names(*cached), std::vector<std::string>{"first"});
    EXPECT_EQ(Names(*fresh), std::vector<std::string>{"second"});
    // One error per read of the bad file, not per load.
    EXPECT_EQ(cap.CountContaining(engine::LogLevel::Error, "Records file \"z.json\""), 2);
}

TEST_F(AssetCatalogue, MissingRecordsFolderFailsEveryLabel) {
    // SetUp made this folder, but nothing has been read yet, so the first load is the one that
    // finds it gone.
    fs::remove_all(root_ / "data");
    engine::LogCapture cap;
    auto load = engine::AssetCatalogue::Instance().LoadByLabel("card");
    NextFrame();
    EXPECT_FALSE(load->Succeeded());
    EXPECT_EQ(cap.Count(engine::LogLevel::Error,
                        "Records folder not found: " + (root_ / "data" / "records").string()),
              1);
}

}  // namespace
