// The sound table file: the shipped one, and what a broken one does.
#include "core/sound_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/audio/audio_clip.h"
#include "support/app_fixture.h"

namespace {

using Type = SoundManager::SoundType;

class SoundTable : public testing_support::AppFixture {
protected:
    // Every call overwrites the same file, so a test has one table on disk at a time. The
    // temporary stream closes at the end of its statement, so the text is written out before the
    // path is returned.
    std::filesystem::path Write(const std::string& text) {
        auto path = saveDir() / "sounds.json";
        std::ofstream(path) << text;
        return path;
    }
    int Errors() const { return log.CountAt(engine::LogLevel::Error); }
};

TEST_F(SoundTable, ShippedTableHoldsEveryNameTheGameCalls) {
    auto table = LoadSoundTable(DefaultSoundTablePath());
    EXPECT_EQ(Errors(), 0);
    const std::set<std::string> music{"TitleMusic", "NormalMusic", "EliteMusic", "BossMusic"};
    const std::set<std::string> effects{
        "RollDice", "DragDice", "PlaceDice",     "Enchant", "Attack",      "Swap",       "Dead",
        "Hit1",     "Hit2",     "Hit3",          "Hurt1",   "Hurt2",       "Hurt3",      "Win",
        "Gameover", "Walk",     "InventoryOpen", "Whoosh",  "ButtonHover", "ButtonClick"};
    std::set<std::string> seen;
    // Makes the loads below read the clips anew, so that one cached earlier can't stand in for its
    // file.
    engine::AudioClip::ClearCache();
    for (const auto& s : table) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(seen.insert(s.name).second) << "listed twice";
        EXPECT_TRUE(music.count(s.name) || effects.count(s.name)) << "not a name the game calls";
        // The set that holds the name decides the rest: music loops and is routed as music,
        // effects do neither.
        const bool isMusic = music.count(s.name) > 0;
        EXPECT_EQ(s.loop, isMusic);
        EXPECT_EQ(s.soundType, isMusic ? Type::Music : Type::SFX);
        EXPECT_GT(s.volume, 0.0f);
        // The generator wrote a clip for it.
        auto clip = engine::AudioClip::Load(s.clip);
        EXPECT_FALSE(clip.silent());
        if (isMusic) {
            EXPECT_GE(clip.length(), 4.0f);
        }
    }
    // The loop has shown each name to be known and listed once, so equal counts (4 + 20 = 24) mean
    // that none is missing.
    EXPECT_EQ(seen.size(), music.size() + effects.size());
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 0);
}

TEST_F(SoundTable, LeftOutFieldsTakeTheirDefaults) {
    auto table = LoadSoundTable(Write(R"({"sounds": [{"name": "A", "clip": "Hit1"}]})"));
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].clip, "Hit1");
    EXPECT_FALSE(table[0].loop);
    EXPECT_EQ(table[0].volume, 1.0f);
    EXPECT_EQ(table[0].soundType, Type::SFX);
    // The loader leaves the source unset; giving each entry one is the manager's work.
    EXPECT_FALSE(table[0].source);
}

TEST_F(SoundTable, BadEntriesAreLeftOutWithAnErrorNamingThem) {
    auto path = Write(R"({"sounds": [
        {"name": "Good1", "clip": "Hit1", "soundType": 0},
        {"clip": "Hit1"},
        {"name": "NoClip"},
        {"name": "Loud", "clip": "Hit1", "volume": 2},
        {"name": "Kind", "clip": "Hit1", "soundType": "Voice"},
        {"name": "Loop", "clip": "Hit1", "loop": "yes"},
        {"name": "", "clip": "Hit1"},
        "Hit1",
        {"name": "Good2", "clip": "Hit2", "soundType": "Music", "volume": 0}
    ]})");
    // Nine entries go in and seven are refused, each for its own fault, without losing the good
    // ones around them.
    auto table = LoadSoundTable(path);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].name, "Good1");
    // The file gave the number 0, so a sound type may be a number as well as a name.
    EXPECT_EQ(table[0].soundType, Type::Music);
    EXPECT_EQ(table[1].name, "Good2");
    // Silence is a valid volume, while the 2 of "Loud" is out of range.
    EXPECT_EQ(table[1].volume, 0.0f);
    EXPECT_EQ(Errors(), 7);
    const std::string file = path.string();
    // An entry without a name is reported by its index from zero: the nameless object is #1 and
    // the bare string #7. An empty name is still a name, so it is quoted.
    for (const char* entry : {"entry #1", "entry \"NoClip\"", "entry \"Loud\"", "entry \"Kind\"",
                              "entry \"Loop\"", "entry \"\"", "entry #7"}) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(
            log.CountContaining(engine::LogLevel::Error, "Sound table " + file + ": " + entry), 1);
    }
}

TEST_F(SoundTable, UnreadableFileGivesAnEmptyTableAndAnError) {
    // Text that doesn't parse, a root that isn't an object, and a "sounds" that isn't a list. The
    // entry in the second is well formed but must not be rescued.
    const char* bad[] = {"{ not json", R"([{"name": "A", "clip": "Hit1"}])", R"({"sounds": 3})"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // The path is the same each time, so errors from the previous text would be counted again.
        log.Clear();
        auto path = Write(text);
        EXPECT_TRUE(LoadSoundTable(path).empty());
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Sound table " + path.string()), 1);
    }
    log.Clear();
    EXPECT_TRUE(LoadSoundTable(saveDir() / "missing.json").empty());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "missing.json: cannot be read"), 1);
}

}  // namespace
