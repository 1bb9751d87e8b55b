// SoundManager: one source per table entry, play by name, random groups.
#include "core/sound_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <map>
#include <string>
#include <vector>

#include "core/sound_table.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/game_object.h"
#include "engine/headless/audio_recorder.h"
#include "engine/random.h"
#include "engine/sdl/sdl_audio_device.h"
#include "engine/world.h"
#include "support/app_fixture.h"

namespace {

using engine::AudioEvent;
using engine::AudioMixerGroup;
using Kind = engine::AudioEvent::Kind;
using Sound = SoundManager::Sound;
using Type = SoundManager::SoundType;

// Builds a table row in which the short form is a full-volume effect that doesn't loop. The row's
// source is left unset, so a source found there later was assigned by the manager.
Sound Entry(std::string name, std::string clip, bool loop = false, float volume = 1,
            Type type = Type::SFX) {
    Sound s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.loop = loop;
    s.volume = volume;
    s.soundType = type;
    return s;
}

class SoundManagerTest : public testing_support::AppFixture {
protected:
    // The recorder takes over as the current device after the base setup, so the tests read events
    // and voices from it. Clearing the clip cache makes each test load its clips anew.
    void SetUp() override {
        AppFixture::SetUp();
        engine::AudioClip::ClearCache();
        engine::AudioDevice::SetCurrent(&recorder);
    }
    // The base teardown goes first so that whatever it stops or destroys still finds the recorder
    // as the current device. The pointer must then be cleared, because the recorder is a member
    // and dies with the fixture.
    void TearDown() override {
        AppFixture::TearDown();
        engine::AudioDevice::SetCurrent(nullptr);
    }
    // A manager whose table is set before its creation step, as a scene does.
    SoundManager& Make(std::vector<Sound> table, const std::string& name = "SoundManager") {
        // Holds back the component's creation step until the scope closes at the return. By then
        // the table is filled, so the caller gets a manager whose entries already have their
        // sources.
        engine::BuildScope scope;
        auto& sm = engine::GameObject::Create(name).AddComponent<SoundManager>();
        sm.sounds = std::move(table);
        return sm;
    }
    int WarningCount() const { return log.CountAt(engine::LogLevel::Warning); }
    engine::AudioRecorder recorder;
};

TEST_F(SoundManagerTest, EachEntryGetsItsOwnSourceRoutedByType) {
    auto& sm = Make({Entry("TitleMusic", "TitleMusic", true, 0.5f, Type::Music),
                     Entry("Hit1", "Hit1", false, 0.8f, Type::SFX)});
    // No frame has run since Make, so the instance, the persistence and the sources are all in
    // place as soon as creation ends.
    ASSERT_EQ(SoundManager::Instance, &sm);
    EXPECT_TRUE(sm.gameObject().IsPersistent());
    auto sources = sm.gameObject().GetComponents<engine::AudioSource>();
    ASSERT_EQ(sources.size(), 2u);

    const auto& music = *sm.sounds[0].source;
    // Sources are added in table order, and each entry's pointer leads to the component at the
    // same index.
    EXPECT_EQ(&music, sources[0]);
    EXPECT_EQ(music.clip().name(), "TitleMusic");
    EXPECT_TRUE(music.loop());
    EXPECT_FLOAT_EQ(music.volume(), 0.5f);
    EXPECT_EQ(music.outputGroup(), AudioMixerGroup::Music);

    const auto& hit = *sm.sounds[1].source;
    EXPECT_EQ(&hit, sources[1]);
    EXPECT_FALSE(hit.loop());
    EXPECT_FLOAT_EQ(hit.volume(), 0.8f);
    EXPECT_EQ(hit.outputGroup(), AudioMixerGroup::SFX);
    EXPECT_FALSE(hit.isPlaying());  // nothing plays by itself
}

TEST_F(SoundManagerTest, PlayOfPlayingLoopRestartsItFromTheBeginning) {
    auto& sm = Make({Entry("TitleMusic", "TitleMusic", true, 0.5f, Type::Music)});
    const auto& source = *sm.sounds[0].source;
    sm.Play("TitleMusic");
    RunFor(2.0f);
    ASSERT_TRUE(source.isPlaying());
    // The clip must really have moved on, otherwise the zero after the second Play would prove
    // nothing.
    EXPECT_NEAR(recorder.ClipTime(source), 2.0f, 0.02f);
    sm.Play("TitleMusic");
    EXPECT_NEAR(recorder.ClipTime(source), 0.0f, 1e-6f);
    // Play replaces the sound its source is making, so one voice is left after two calls.
    // PlayOneShot adds a voice instead.
    EXPECT_EQ(recorder.SoundingVoices(source), 1);
    ASSERT_EQ(recorder.Count(Kind::Play, "TitleMusic"), 2);
    const AudioEvent& e = recorder.events().back();
    EXPECT_TRUE(e.loop);
    EXPECT_FLOAT_EQ(e.volume, 0.5f);
    EXPECT_EQ(e.group, AudioMixerGroup::Music);
}

TEST_F(SoundManagerTest, StopOfAQuietEntryDoesNothingAndLogsNothing) {
    auto& sm = Make({Entry("Walk", "Walk")});
    // Drops whatever creation logged. The log isn't cleared again, so the last check covers both
    // the quiet stop and the real one.
    log.Clear();
    sm.Stop("Walk");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(sm.sounds[0].source->isPlaying());

    sm.Play("Walk");
    sm.Stop("Walk");
    EXPECT_FALSE(sm.sounds[0].source->isPlaying());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SoundManagerTest, TwoOneShotsInOneFrameBothSound) {
    auto& sm = Make({Entry("DragDice", "DragDice", false, 0.7f)});
    sm.PlayOneShot("DragDice");
    sm.PlayOneShot("DragDice");
    // The second shot must not cut off the first. No frame runs between the calls, which is why
    // both events carry the same frame number.
    EXPECT_EQ(recorder.SoundingVoices(*sm.sounds[0].source), 2);
    ASSERT_EQ(recorder.Count(Kind::PlayOneShot, "DragDice"), 2);
    EXPECT_EQ(recorder.events()[0].frame, recorder.events()[1].frame);
    EXPECT_FLOAT_EQ(recorder.events()[1].volume, 0.7f);
}

TEST_F(SoundManagerTest, UnknownNameWarnsForEveryOperationAndPlaysNothing) {
    auto& sm = Make({Entry("Hit1", "Hit1")});
    sm.Play("Nope");
    sm.PlayOneShot("Nope");
    sm.Stop("Nope");
    sm.Play("hit1");  // names are case-sensitive
    // Play, PlayOneShot and Stop each warn once with the same text, which makes three. The
    // wrong-case name is reported as it was passed in.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Sound Nope not found!"), 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Sound hit1 not found!"), 1);
    EXPECT_TRUE(recorder.events().empty());
}

TEST_F(SoundManagerTest, RandomGroupPicksEvenlyAmongItsEntriesOnly) {
    // The three matches sit at indexes 1, 3 and 5 with other entries between them, so an index
    // into the matches can't pass for an index into the table. "Hi" is shorter than the prefix and
    // must not match; its clip "Hurt2" would give it away.
    auto& sm = Make({Entry("Hurt1", "Hurt1"), Entry("Hit1", "Hit1"), Entry("Attack", "Attack"),
                     Entry("Hit2", "Hit2"), Entry("Hi", "Hurt2"), Entry("Hit3", "Hit3")});
    constexpr int kDraws = 300;
    for (int i = 0; i < kDraws; ++i) sm.PlayRandomFromGroup("Hit");
    std::map<std::string, int> picks;
    for (const AudioEvent& e : recorder.events()) {
        EXPECT_EQ(e.kind, Kind::Play);
        ++picks[e.clip];
    }
    // Has to come before the lookups below: operator[] adds a missing clip with a count of 0. With
    // only two clips drawn the size is 2 here but would be 3 after the loop.
    EXPECT_EQ(picks.size(), 3u);
    for (const char* clip : {"Hit1", "Hit2", "Hit3"}) {
        SCOPED_TRACE(clip);
        // The bound is 60 where an even pick gives about 100. One standard deviation is about 8
        // draws, so chance alone hardly ever fails this.
        EXPECT_GT(picks[clip], kDraws / 5);  // about a third each; a skipped entry shows as 0
    }
    // Each call plays exactly one clip, so the three counts add up to all 300 draws.
    EXPECT_EQ(picks["Hit1"] + picks["Hit2"] + picks["Hit3"], kDraws);
    EXPECT_EQ(WarningCount(), 0);
}

TEST_F(SoundManagerTest, RandomGroupCountsTheNameEqualToThePrefix) {
    // The prefix is matched against the name, while the recorder counts by clip; the two differ
    // here so that they can't be confused.
    auto& sm = Make({Entry("Hurt", "Hurt1"), Entry("Hit1", "Hit1")});
    sm.PlayRandomFromGroup("Hurt");
    EXPECT_EQ(recorder.Count(Kind::Play, "Hurt1"), 1);
    EXPECT_TRUE(sm.sounds[0].source->isPlaying());
}

TEST_F(SoundManagerTest, EmptyGroupWarnsAndPlaysNothing) {
    auto& sm = Make({Entry("Hit1", "Hit1"), Entry("Hurt1", "Hurt1")});
    // One prefix shares only its first letter with the names, one has the wrong case, and one is
    // longer than the name it starts with. The warning quotes the prefix, so each count is 1
    // without clearing the log.
    for (const char* prefix : {"Heal", "hit", "Hit1x"}) {
        SCOPED_TRACE(prefix);
        sm.PlayRandomFromGroup(prefix);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                            std::string("No sounds found with prefix: ") + prefix),
                  1);
    }
    EXPECT_TRUE(recorder.events().empty());
}

TEST_F(SoundManagerTest, LaterDuplicateNameTakesThePlaceOfTheEarlier) {
    auto& sm = Make({Entry("Dup", "Hit1"), Entry("Other", "Attack"), Entry("Dup", "Hit2")});
    ASSERT_TRUE(sm.sounds[0].source);
    ASSERT_TRUE(sm.sounds[2].source);
    // Both entries called "Dup" keep a source of their own; only the lookup by name prefers the
    // later one.
    EXPECT_NE(sm.sounds[0].source.Get(), sm.sounds[2].source.Get());
    EXPECT_EQ(sm.gameObject().GetComponents<engine::AudioSource>().size(), 3u);

    sm.Play("Dup");
    sm.PlayOneShot("Dup");
    ASSERT_EQ(recorder.events().size(), 2u);
    for (const AudioEvent& e : recorder.events()) {
        EXPECT_EQ(e.clip, "Hit2");
        EXPECT_EQ(e.source, sm.sounds[2].source->id());
    }
    // The group walk sees the name once.
    for (int i = 0; i < 20; ++i) sm.PlayRandomFromGroup("Dup");
    // Covers the direct calls and the 20 group draws. If the group held both entries, missing
    // "Hit1" 20 times would be a chance of about one in a million.
    EXPECT_EQ(recorder.Count(Kind::Play, "Hit1"), 0);
}

TEST_F(SoundManagerTest, LaterCopyRemovesItselfAndTheFirstStays) {
    auto& first = Make({Entry("Hit1", "Hit1")});
    RunFrames(1);
    auto& second = Make({Entry("Hit2", "Hit2")}, "SecondSoundManager");
    // The later copy gives up during its creation, before it makes any source. Its object goes
    // only once a frame has run, hence the RunFrames before the search by name.
    EXPECT_TRUE(second.gameObject().GetComponents<engine::AudioSource>().empty());
    RunFrames(1);
    EXPECT_EQ(engine::World::Instance().Find("SecondSoundManager"), nullptr);
    EXPECT_EQ(SoundManager::Instance, &first);
    first.Play("Hit1");
    EXPECT_EQ(recorder.Count(Kind::Play, "Hit1"), 1);
}

TEST_F(SoundManagerTest, PlayOfAnEntryUsesTheSharedSourceOfItsType) {
    // With an empty table the manager makes no sources, so the two shared ones set here are all it
    // can play through.
    auto& sm = Make({});
    auto& music = engine::GameObject::Create("Music").AddComponent<engine::AudioSource>();
    auto& sfx = engine::GameObject::Create("Sfx").AddComponent<engine::AudioSource>();
    sm.musicSource = &music;
    sm.sfxSource = &sfx;

    Sound boss = Entry("BossMusic", "BossMusic", true, 1, Type::Music);
    Sound hit = Entry("Hit3", "Hit3");
    // These entries aren't in the table. This form of Play picks the shared source by sound type
    // and writes it into the entry it is given.
    sm.Play(boss);
    sm.Play(hit);
    EXPECT_EQ(boss.source.Get(), &music);
    EXPECT_EQ(hit.source.Get(), &sfx);
    EXPECT_EQ(music.clip().name(), "BossMusic");
    ASSERT_EQ(recorder.events().size(), 2u);
    EXPECT_EQ(recorder.events()[0].source, music.id());
    EXPECT_EQ(recorder.events()[1].source, sfx.id());
    EXPECT_EQ(recorder.events()[1].clip, "Hit3");
}

// The shipped table on SDL's mixer (dummy driver): the manager gives every
// entry a source at start, but only what plays is read, and music streams.
TEST_F(SoundManagerTest, OnTheMixerOnlyPlayedEffectsAreDecodedAndMusicStreams) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the text that getenv returned. From here on the old
    // pointer only tells whether the variable was set.
    const std::string previous = old ? old : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        // The inner block destroys the device before the environment variable is put back.
        engine::SdlAudioDevice device;
        engine::AudioDevice::SetCurrent(&device);
        SoundManager& sm = Make(LoadSoundTable(DefaultSoundTablePath()));
        ASSERT_GT(sm.sounds.size(), 20u);
        // More than 20 sources exist by now, yet creating them has read no effect into memory.
        EXPECT_EQ(device.DecodeCount(), 0);

        sm.PlayOneShot("ButtonClick");
        ASSERT_TRUE(device.isOpen());
        sm.PlayOneShot("ButtonClick");
        sm.Play("TitleMusic");
        // Two clicks cost one decode because the second reuses the first's data. The music adds
        // nothing to the count, as it is streamed.
        EXPECT_EQ(device.DecodeCount(), 1);
        EXPECT_TRUE(device.IsDecoded("ButtonClick"));
        EXPECT_TRUE(device.IsStreamed("TitleMusic"));
        for (const Sound& entry : sm.sounds) {
            if (entry.name == "ButtonClick") continue;
            EXPECT_FALSE(device.IsDecoded(entry.clip)) << entry.name;
        }
        EXPECT_EQ(WarningCount(), 0);
        engine::World::Instance().Clear();  // the sources go while the mixer is open
        // The device is destroyed at the end of this block, so the current pointer must leave it
        // first. TearDown then runs with the recorder again.
        engine::AudioDevice::SetCurrent(&recorder);
    }
    // A variable that was not set is removed, not set to an empty text, which would be a different
    // state.
    if (old)
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
