#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/json_file.h"
#include "support/app_fixture.h"

namespace {

namespace fs = std::filesystem;

class JsonFileTest : public ::testing::Test {
protected:
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path path = dir_.path() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    testing_support::TempDir dir_;
};

TEST_F(JsonFileTest, ReadsAndReportsWhatIsWrong) {
    std::string error;
    auto doc = engine::ReadJsonFile(Write("good.json", R"({"a": [1, 2]})"), &error);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ((*doc)["a"][1], 2);

    EXPECT_FALSE(engine::ReadJsonFile(Write("cut.json", R"({"a": [1,)"), &error).has_value());
    EXPECT_EQ(error.rfind("not valid JSON (", 0), 0u) << error;
    EXPECT_FALSE(engine::ReadJsonFile(dir_.path() / "missing.json", &error).has_value());
    EXPECT_EQ(error, "cannot be read");
}

// A document handed back is what the next reader of the unchanged file gets,
// once; a file changed since is parsed afresh.
TEST_F(JsonFileTest, AKeptDocumentIsTakenOnceAndOnlyWhileTheFileIsUnchanged) {
    const fs::path path = Write("kept.json", R"({"from": "file"})");
    engine::KeepParsedJson(path, nlohmann::json{{"from", "kept"}});
    EXPECT_EQ((*engine::ReadJsonFile(path, nullptr))["from"], "kept");
    EXPECT_EQ((*engine::ReadJsonFile(path, nullptr))["from"], "file");

    engine::KeepParsedJson(path, nlohmann::json{{"from", "kept"}});
    Write("kept.json", R"({"from": "edited"})");
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
    EXPECT_EQ((*engine::ReadJsonFile(path, nullptr))["from"], "edited");
}

}  // namespace
