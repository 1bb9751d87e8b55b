/*
 * Drives the engine's log through a real file in a temporary folder and reads the text back to
 * check it. The log is one shared, static facility, so the fixture closes its file after each
 * test. The tests close the file before reading it, and cover which levels are kept, appending,
 * rotation by size and a path that cannot be opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/log.h"
#include "support/app_fixture.h"

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    // A file that cannot be opened reads as an empty string, so a missing log shows up in the
    // callers' expectations.
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LogFileTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves the test early, and before dir is destroyed, so no open log
    // file outlives its folder.
    void TearDown() override { engine::Log::CloseFile(); }
    testing_support::TempDir dir;
    // Built from dir, so it must stay declared after it.
    fs::path file = dir.path() / "state" / "dicesquad" / "dicesquad.log";
};

TEST_F(LogFileTest, KeepsTheFirstLineWarningsAndErrorsWithTheirDates) {
    // The second argument becomes the file's first line, written at info level although later Info
    // calls are left out.
    ASSERT_EQ(engine::Log::OpenFile(file, "Dice Squad 9.9.9"), std::nullopt);  // makes the folders
    engine::Log::Info("chatter the file leaves out");
    engine::Log::Warning("a warning for the report");
    engine::Log::Error("an error for the report");
    engine::Log::CloseFile();
    engine::Log::Warning("after closing");

    const std::string text = ReadAll(file);
    EXPECT_TRUE(text.starts_with("[")) << text;
    EXPECT_NE(text.find("] [info] Dice Squad 9.9.9\n"), std::string::npos) << text;
    EXPECT_NE(text.find("] [warning] a warning for the report\n"), std::string::npos) << text;
    EXPECT_NE(text.find("] [error] an error for the report\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("chatter"), std::string::npos) << text;
    EXPECT_EQ(text.find("after closing"), std::string::npos) << text;
    // A date and a time on each line: [YYYY-MM-DD HH:MM:SS.mmm].
    EXPECT_EQ(text[5], '-');
    // Index 0 is the bracket, 1 to 4 the year, 5 the first dash and 11 the space between date and
    // time.
    EXPECT_EQ(text[11], ' ');

    // The console level (--log-level error) does not thin out the file.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    ASSERT_EQ(engine::Log::OpenFile(file, "second run"), std::nullopt);
    engine::Log::Warning("a warning under a quiet console");
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    engine::Log::CloseFile();
    const std::string both = ReadAll(file);
    EXPECT_TRUE(both.starts_with(text)) << "a new run appends";
    EXPECT_NE(both.find("a warning under a quiet console"), std::string::npos) << both;
}

TEST_F(LogFileTest, RotatesAtItsSizeKeepingTwoOlderParts) {
    ASSERT_EQ(engine::Log::OpenFile(file, "Dice Squad 9.9.9", 2000), std::nullopt);
    // A line takes about 60 bytes, so 200 of them come to some 12,000, enough to fill the
    // 2000-byte file six times and show whether a third old part is kept.
    for (int i = 0; i < 200; ++i) engine::Log::Warning("filler warning number " + std::to_string(i));
    engine::Log::CloseFile();
    EXPECT_LE(fs::file_size(file), 2000u);
    EXPECT_TRUE(fs::exists(file.parent_path() / "dicesquad.1.log"));
    EXPECT_TRUE(fs::exists(file.parent_path() / "dicesquad.2.log"));
    EXPECT_FALSE(fs::exists(file.parent_path() / "dicesquad.3.log"));
    EXPECT_NE(ReadAll(file).find("filler warning number 199"), std::string::npos);
}

TEST_F(LogFileTest, AFileThatCannotBeMadeIsAReasonNotAFailure) {
    // The temporary stream closes at the end of this statement, leaving a plain file where
    // OpenFile needs a directory.
    std::ofstream(dir.path() / "state") << "a file where the folder should be";
    const auto error = engine::Log::OpenFile(file, "Dice Squad 9.9.9");
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->empty());
    engine::LogCapture capture;
    engine::Log::Warning("still logged");
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "still logged"), 1);
}

}  // namespace
