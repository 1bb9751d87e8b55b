/*
 * Feeds command lines to app::ParseOptions as lists of words and checks what comes back. A refused
 * line must leave options empty and carry the exact error text; an accepted one must fill options
 * with the values read or their defaults. The last test checks the usage and version texts for a
 * given program name. Nothing is launched here, so the parser is tested on its own.
 */
#include "app/options.h"

#include "engine/build_info.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace {

// Splits at whitespace only and knows no quotes, so a value with a space in it can't be written in
// these tests. An empty value can't stand as a word of its own either; the table reaches that case
// with the joined form "--save-dir=".
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

TEST(OptionsTest, EveryBadValueNamesTheFlagAndTheReason) {
    struct Case {
        const char* args;
        const char* error;
    };
    // Several rows sit right at a limit: 319 is one below the least width, 4321 one above the
    // greatest height, and 18446744073709551616 one above the largest 64-bit seed. Others hold a
    // good number followed by something extra, as 10x and 1280x720x2 do, and must be refused
    // whole. The errors are compared in full, so a reworded message needs its row changed too.
    const Case cases[] = {
        {"--frames -1", R"(--frames takes a positive whole number, got "-1")"},
        {"--frames 0", R"(--frames takes a positive whole number, got "0")"},
        {"--frames 10x", R"(--frames takes a positive whole number, got "10x")"},
        {"--frames 99999999999999999999", R"(--frames takes a positive whole number, got "99999999999999999999")"},
        {"--size 0x0", R"(--size takes WxH from 320x240 up to 7680x4320, got "0x0")"},
        {"--size 319x240", R"(--size takes WxH from 320x240 up to 7680x4320, got "319x240")"},
        {"--size 1280x4321", R"(--size takes WxH from 320x240 up to 7680x4320, got "1280x4321")"},
        {"--size 1280", R"(--size takes WxH from 320x240 up to 7680x4320, got "1280")"},
        {"--size 1280x720x2", R"(--size takes WxH from 320x240 up to 7680x4320, got "1280x720x2")"},
        {"--scene Battle", R"(--scene takes one of Title, Selection, Map, Main, got "Battle")"},
        {"--scene Boot", R"(--scene takes one of Title, Selection, Map, Main, got "Boot")"},
        {"--seed -1", R"(--seed takes a whole number from 0 to 18446744073709551615, got "-1")"},
        {"--seed 18446744073709551616", R"(--seed takes a whole number from 0 to 18446744073709551615, got "18446744073709551616")"},
        {"--language ../en", R"(--language takes a language code such as en, got "../en")"},
        {"--log-level debug", R"(--log-level takes info, warning or error, got "debug")"},
        {"--outcome win --scene Main", R"(--outcome takes gameover or runend, got "win")"},
        {"--outcome gameover", "--outcome needs --scene Main"},
        {"--headless --save-dir", "--save-dir needs a value"},
        {"--data-dir --headless", "--data-dir needs a value, got the flag --headless"},
        {"--frames", "--frames needs a value"},
        {"--fullscreen", R"(unknown flag "--fullscreen")"},
        {"-x", R"(unknown flag "-x")"},
        {"Main", R"(unexpected argument "Main" (values follow their flag))"},
        // Joined values are checked as the separate ones are.
        {"--frames=0", R"(--frames takes a positive whole number, got "0")"},
        {"--save-dir=", R"(--save-dir needs a value, got "")"},
        {"--bogus=1", R"(unknown flag "--bogus")"},
        {"--headless=yes", R"(--headless takes no value, got "yes")"},
        {"--version=2", R"(--version takes no value, got "2")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const app::ParsedOptions parsed = app::ParseOptions(Words(c.args));
        EXPECT_FALSE(parsed.options.has_value());
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(OptionsTest, GoodFlagsAreRead) {
    // The size is the smallest allowed and the seed the largest, so together with the refused
    // 319x240 and 18446744073709551616 this shows that both limits are inclusive. The largest
    // size, 7680x4320, is covered by the screenshot line further down.
    const auto all = app::ParseOptions(
        Words("--headless --scene Main --frames 120 --size 320x240 --save-dir s --data-dir d "
              "--seed 18446744073709551615 --log-level warning --outcome runend --language de --windowed"));
    ASSERT_TRUE(all.options) << all.error;
    const app::Options& o = *all.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Main");
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.width, 320);
    EXPECT_EQ(o.height, 240);
    EXPECT_EQ(o.saveDir, "s");
    EXPECT_EQ(o.dataDir, std::filesystem::path("d"));
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.logLevel, engine::LogLevel::Warning);
    EXPECT_EQ(o.outcome, "runend");
    EXPECT_EQ(o.language, "de");
    EXPECT_TRUE(o.windowed);

    // No flags: a window on the first scene until the player closes it, the content looked up.
    const auto none = app::ParseOptions({});
    ASSERT_TRUE(none.options);
    EXPECT_FALSE(none.options->headless);
    EXPECT_EQ(none.options->scene, "Title");
    // With no --frames the count is -1, a value the flag itself refuses, so it can't be confused
    // with a number the user gave.
    EXPECT_EQ(none.options->frames, -1);
    EXPECT_FALSE(none.options->dataDir);

    // A screenshot is taken headless, after a few frames unless told otherwise.
    const auto shot = app::ParseOptions(Words("--screenshot a.png --size 7680x4320"));
    ASSERT_TRUE(shot.options);
    EXPECT_TRUE(shot.options->headless);
    EXPECT_EQ(shot.options->frames, 5);
    EXPECT_EQ(app::ParseOptions(Words("--screenshot a.png --frames 9")).options->frames, 9);

    // Help wins over whatever else is wrong on the line, and so does --version.
    const auto help = app::ParseOptions(Words("--help --frames -1"));
    // Alone, "--frames -1" is an error, as the table above shows. Filled options here mean that
    // the later bad flag did not undo the help request.
    ASSERT_TRUE(help.options);
    EXPECT_TRUE(help.options->help);
    const auto version = app::ParseOptions(Words("--version --frames -1"));
    ASSERT_TRUE(version.options);
    EXPECT_TRUE(version.options->version);
}

TEST(OptionsTest, JoinedValuesReadAsSeparateOnes) {
    // Only the first '=' splits: the rest belongs to the value.
    const auto joined = app::ParseOptions(
        Words("--frames=7 --scene=Map --size=640x480 --save-dir=a=b --data-dir=--odd --headless"));
    ASSERT_TRUE(joined.options) << joined.error;
    EXPECT_EQ(joined.options->frames, 7);
    EXPECT_EQ(joined.options->scene, "Map");
    EXPECT_EQ(joined.options->width, 640);
    EXPECT_EQ(joined.options->saveDir, "a=b");
    // Joined, a value starting with dashes is meant as it stands.
    EXPECT_EQ(joined.options->dataDir, std::filesystem::path("--odd"));
    // The value "--odd" ends with its own word, so the --headless after it is still read as a
    // flag. Written as separate words, "--data-dir --headless" is refused instead.
    EXPECT_TRUE(joined.options->headless);
}

TEST(OptionsTest, HelpAndVersionNameTheProgram) {
    const std::string usage = app::UsageText("dicesquad");
    EXPECT_TRUE(usage.starts_with("Usage: dicesquad [OPTION]...\n")) << usage;
    // The name passed in must be the one shown. This also bars the letters "app" followed by a
    // space anywhere in the usage text, even in an ordinary sentence.
    EXPECT_EQ(usage.find("app "), std::string::npos) << usage;
    // Where a bug report's log is.
    EXPECT_NE(usage.find("$XDG_STATE_HOME/dicesquad"), std::string::npos);
    const std::string version = app::VersionText("dicesquad");
    EXPECT_TRUE(version.starts_with("dicesquad (Dice Squad) " + std::string(engine::GameVersion()) + "\n"))
        << version;
}

}  // namespace
