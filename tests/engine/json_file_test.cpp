#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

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

// Deep nesting is refused before parsing, whatever the kind of brackets;
// brackets inside texts are no nesting.
TEST_F(JsonFileTest, RefusesNestingDeeperThanTheLimitWithoutCrashing) {
    auto nested = [](int depth, const std::string& open, const std::string& close) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        text += "1";
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    std::string error;
    EXPECT_TRUE(engine::ReadJsonFile(Write("limit.json", nested(engine::kMaxJsonDepth, "[", "]")),
                                     &error)
                    .has_value())
        << error;
    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"lists.json", nested(engine::kMaxJsonDepth + 1, "[", "]")},
             {"objects.json", nested(engine::kMaxJsonDepth + 1, "{\"a\":", "}")},
             {"huge.json", nested(200000, "[", "]")},
             {"unclosed.json", std::string(200000, '[')}}) {
        error.clear();
        EXPECT_FALSE(engine::ReadJsonFile(Write(name, text), &error).has_value()) << name;
        EXPECT_EQ(error, "nested too deep (more than 256 levels)") << name;
    }
    const std::string inText = "{\"a\": \"" + std::string(1000, '[') + "\\\"{\"}";
    auto doc = engine::ReadJsonFile(Write("text.json", inText), &error);
    ASSERT_TRUE(doc.has_value()) << error;
    EXPECT_EQ((*doc)["a"].get<std::string>().size(), 1002u);
}

// A document handed back is what the next reader of the unchanged file gets,
// once; a file changed since it was parsed, even while it was being handed
// back, is parsed afresh.
TEST_F(JsonFileTest, AKeptDocumentIsTakenOnceAndOnlyWhileTheFileIsUnchanged) {
    const fs::path path = Write("kept.json", R"({"from": "file"})");
    auto touch = [&](const std::string& text) {
        Write("kept.json", text);
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
    };
    auto from = [&] { return (*engine::ReadJsonFile(path, nullptr))["from"].get<std::string>(); };

    EXPECT_EQ(from(), "file");
    engine::KeepParsedJson(path, nlohmann::json{{"from", "kept"}});
    EXPECT_EQ(from(), "kept");
    EXPECT_EQ(from(), "file");

    engine::KeepParsedJson(path, nlohmann::json{{"from", "kept"}});
    touch(R"({"from": "edited"})");
    EXPECT_EQ(from(), "edited");

    // Changed after the parse, before the hand-back.
    touch(R"({"from": "edited again"})");
    engine::KeepParsedJson(path, nlohmann::json{{"from", "kept"}});
    EXPECT_EQ(from(), "edited again");

    // Never parsed: nothing to vouch for the document.
    const fs::path other = Write("other.json", R"({"from": "file"})");
    engine::KeepParsedJson(other, nlohmann::json{{"from", "kept"}});
    EXPECT_EQ((*engine::ReadJsonFile(other, nullptr))["from"], "file");
}

}  // namespace
