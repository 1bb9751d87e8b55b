// Audio sources, the mixer and the recording device; the SDL mixer on SDL's
// dummy driver.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/haptics.h"
#include "engine/headless/audio_recorder.h"
#include "engine/headless/haptics_recorder.h"
#include "engine/sdl/sdl_audio_device.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/world.h"
#include "support/app_fixture.h"

namespace {

using engine::AudioClip;
using engine::AudioEvent;
using engine::AudioMixer;
using engine::AudioMixerGroup;
using engine::AudioSource;
using Kind = engine::AudioEvent::Kind;

// Puts a recorder in place of the sound device, so tests can ask what was requested and what would
// be sounding without any audio hardware. Tests that need another device set it themselves after
// SetUp.
class Audio : public testing_support::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Clips and mixer levels are shared by the whole process. A clip kept from an earlier test
        // might already have given its one warning, and a changed level would alter later gains.
        AudioClip::ClearCache();
        AudioMixer::Instance().Reset();
        engine::AudioDevice::SetCurrent(&recorder);
    }
    void TearDown() override {
        AppFixture::TearDown();  // sources go while the recorder still listens
        engine::AudioDevice::SetCurrent(nullptr);
        AudioMixer::Instance().Reset();
    }
    // Builds a source that is ready but silent; nothing reaches the device until the test calls
    // Play or PlayOneShot.
    AudioSource& MakeSource(const std::string& clip, bool loop = false,
                            AudioMixerGroup group = AudioMixerGroup::SFX) {
        auto& s = engine::GameObject::Create("source").AddComponent<AudioSource>();
        s.SetClip(AudioClip::Load(clip));
        s.SetLoop(loop);
        s.SetOutputGroup(group);
        return s;
    }
    engine::AudioRecorder recorder;
};

TEST_F(Audio, GeneratedClipsLoadWithTheirLength) {
    AudioClip walk = AudioClip::Load("Walk");
    EXPECT_FALSE(walk.silent());
    EXPECT_NEAR(walk.length(), 1.0f, 0.01f);   // four steps, a quarter second apart
    EXPECT_EQ(AudioClip::Load("Walk"), walk);  // one clip per name
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 0);
}

TEST_F(Audio, MissingClipWarnsOnceWhenFirstNeededAndPlaysSilence) {
    AudioClip a = AudioClip::Load("NoSuchClip");
    AudioClip b = AudioClip::Load("NoSuchClip");
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 0);  // loading a clip reads no file
    EXPECT_TRUE(a.silent());
    EXPECT_TRUE(b.silent());
    // Both handles were asked whether they are silent, yet there is one warning, because they name
    // the same clip.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Audio clip not found: NoSuchClip"), 1);
    EXPECT_EQ(a.length(), 0.0f);
    EXPECT_EQ(a.name(), "NoSuchClip");

    auto& s = engine::GameObject::Create("s").AddComponent<AudioSource>();
    s.SetClip(b);
    s.Play();
    s.PlayOneShot(a);
    EXPECT_FALSE(s.isPlaying());
    // One and not two: the one-shot is recorded under a kind of its own.
    EXPECT_EQ(recorder.Count(Kind::Play, "NoSuchClip"), 1);  // still asked for, so still recorded
}

TEST_F(Audio, PlayRestartsTheClipFromTheBeginning) {
    auto& s = MakeSource("TitleMusic", true, AudioMixerGroup::Music);
    s.SetVolume(0.4f);
    s.Play();
    RunFor(1.0f);
    EXPECT_NEAR(recorder.ClipTime(s), 1.0f, 0.02f);
    s.Play();
    EXPECT_NEAR(recorder.ClipTime(s), 0.0f, 1e-6f);
    EXPECT_EQ(recorder.SoundingVoices(s), 1);  // the old run was replaced, not layered

    ASSERT_EQ(recorder.events().size(), 2u);
    const AudioEvent& e = recorder.events()[1];
    EXPECT_EQ(e.kind, Kind::Play);
    EXPECT_EQ(e.clip, "TitleMusic");
    EXPECT_EQ(e.group, AudioMixerGroup::Music);
    EXPECT_FLOAT_EQ(e.volume, 0.4f);
    EXPECT_TRUE(e.loop);
    // One second of running is 60 frames, so the recorded frame numbers can be compared exactly.
    EXPECT_EQ(e.frame, recorder.events()[0].frame + 60);
}

TEST_F(Audio, LoopingClipKeepsPlayingAndOneOffClipEnds) {
    auto& looping = MakeSource("Walk", true);
    auto& once = MakeSource("Walk", false);
    looping.Play();
    once.Play();
    // The clip lasts about 1 s. At 0.9 s both sources still sound; at 1.1 s the single run is over
    // and the loop is 0.1 s into its second round.
    RunFor(0.9f);
    EXPECT_TRUE(once.isPlaying());
    RunFor(0.2f);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_NEAR(recorder.ClipTime(looping), 0.1f, 0.02f);  // wrapped into its second round
}

TEST_F(Audio, OneShotsOverlapEachOtherAndTheClip) {
    auto& s = MakeSource("TitleMusic", true);
    AudioClip hit = AudioClip::Load("Hit1");
    s.Play();
    s.PlayOneShot(hit, 0.7f);
    s.PlayOneShot(hit, 0.7f);
    // The running clip is one voice and each one-shot adds another, even when two of them share a
    // clip and a frame.
    EXPECT_EQ(recorder.SoundingVoices(s), 3);
    s.Play();  // a restart of the clip leaves the one-shots sounding
    EXPECT_EQ(recorder.SoundingVoices(s), 3);
    EXPECT_EQ(recorder.Count(Kind::PlayOneShot, "Hit1"), 2);
    // Events are kept in call order: 0 is the first Play, 1 and 2 are the one-shots, 3 is the
    // restart.
    EXPECT_FLOAT_EQ(recorder.events()[1].volume, 0.7f);
    EXPECT_EQ(recorder.events()[1].frame, recorder.events()[2].frame);

    // The extra 0.05 s is three frames, enough for the end of the clip to be noticed whatever the
    // rounding of its length.
    RunFor(hit.length() + 0.05f);
    EXPECT_EQ(recorder.SoundingVoices(s), 1);  // the one-shots ran out, the loop goes on
}

TEST_F(Audio, StopSilencesTheClipAndTheOneShots) {
    auto& s = MakeSource("TitleMusic", true);
    s.Play();
    s.PlayOneShot(AudioClip::Load("Hit2"));
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(recorder.Count(Kind::Stop, "TitleMusic"), 1);
    s.Stop();  // stopping a quiet source is harmless and still recorded
    EXPECT_EQ(recorder.Count(Kind::Stop, "TitleMusic"), 2);
}

TEST_F(Audio, DisabledOrDestroyedSourceFallsSilentWithoutAStop) {
    auto& a = MakeSource("TitleMusic", true);
    auto& b = MakeSource("TitleMusic", true);
    a.Play();
    b.Play();
    a.gameObject().SetActive(false);
    EXPECT_FALSE(a.isPlaying());
    // The id is copied while the source still exists; after the frame below the reference b must
    // not be used, but the recorder can still be asked by id.
    const std::uint64_t bId = b.id();
    ASSERT_EQ(recorder.SoundingVoices(bId), 1);
    engine::Destroy(&b.gameObject());
    // The object goes during the next frame and not at this call, hence the frame before the
    // check.
    RunFrames(1);
    EXPECT_EQ(recorder.SoundingVoices(bId), 0);
    // Stop events come from explicit calls to Stop, so counting them does not pick up sources that
    // fell silent in another way.
    EXPECT_EQ(recorder.Count(Kind::Stop, "TitleMusic"), 0);
}

TEST_F(Audio, VolumeIsKeptWithinZeroAndOne) {
    auto& s = MakeSource("Hit1");
    s.SetVolume(1.5f);
    EXPECT_EQ(s.volume(), 1.0f);
    s.SetVolume(-0.5f);
    EXPECT_EQ(s.volume(), 0.0f);
    // The source's own volume is 0 here, yet the event reports 1. It carries the one-shot's
    // volume, cut from 3 to 1, and not the product of the two.
    s.PlayOneShot(s.clip(), 3.0f);
    EXPECT_EQ(recorder.events().back().volume, 1.0f);
}

TEST_F(Audio, MixerParametersAreDecibelsPerGroup) {
    auto& mixer = AudioMixer::Instance();
    struct Case {
        float set;
        float stored;
        float gain;
    };
    // Levels are held between -80 and 20 dB, and the gain is 10^(dB / 20): -6.0206 gives 0.5, -20
    // gives 0.1, and 40 is cut to 20, which gives 10. The lowest level counts as full silence.
    const Case cases[] = {{0, 0, 1},      {-80, -80, 0}, {-6.0206f, -6.0206f, 0.5f},
                          {-200, -80, 0}, {40, 20, 10},  {-20, -20, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        ASSERT_TRUE(mixer.SetFloat("MusicVolume", c.set));
        // Starts at a value no case uses, so a GetFloat that returned true without writing would
        // be caught.
        float db = 123;
        ASSERT_TRUE(mixer.GetFloat("MusicVolume", db));
        EXPECT_FLOAT_EQ(db, c.stored);
        EXPECT_NEAR(mixer.Gain(AudioMixerGroup::Music), c.gain, 1e-4f);
        EXPECT_EQ(mixer.Gain(AudioMixerGroup::SFX), 1.0f);  // the other group is untouched
    }
    ASSERT_TRUE(mixer.SetFloat("SoundVolume", -80));
    EXPECT_EQ(mixer.Gain(AudioMixerGroup::SFX), 0.0f);
    EXPECT_EQ(AudioMixer::GroupName(AudioMixerGroup::Music), "Music");
    EXPECT_EQ(AudioMixer::FindGroup("SFX"), AudioMixerGroup::SFX);
    EXPECT_EQ(AudioMixer::FindGroup("sfx"), std::nullopt);
}

TEST_F(Audio, UnknownMixerParameterIsRefusedAndChangesNothing) {
    auto& mixer = AudioMixer::Instance();
    EXPECT_FALSE(mixer.SetFloat("MasterVolume", -80));
    EXPECT_FALSE(mixer.SetFloat("musicvolume", -80));
    float db = 7;
    EXPECT_FALSE(mixer.GetFloat("MasterVolume", db));
    // A refused read leaves the caller's variable as it was, so a default put there beforehand
    // survives.
    EXPECT_EQ(db, 7);
    EXPECT_EQ(mixer.Gain(AudioMixerGroup::Music), 1.0f);
    EXPECT_EQ(mixer.Gain(AudioMixerGroup::SFX), 1.0f);
}

TEST_F(Audio, WithoutADeviceSourcesPlayNothing) {
    engine::AudioDevice::SetCurrent(nullptr);
    auto& s = MakeSource("TitleMusic", true);
    s.Play();
    s.PlayOneShot(s.clip());
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(recorder.events().empty());
}

TEST_F(Audio, DestroyedDeviceUnsetsItself) {
    {
        // The recorder dies at the end of this block while it is still the current device, which
        // is the situation under test.
        engine::AudioRecorder shortLived;
        engine::AudioDevice::SetCurrent(&shortLived);
    }
    auto& s = MakeSource("Hit1");
    s.Play();  // reaches the silent device, not a dangling one
    EXPECT_FALSE(s.isPlaying());
}

// SDL's dummy driver: a real mixer without a sound card.
class SdlAudio : public Audio {
protected:
    void SetUp() override {
        Audio::SetUp();
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // Copied into a string, since the pointer from getenv may no longer hold once setenv is
        // called. An empty optional means the variable was not set, and TearDown then removes it.
        if (old) oldDriver_ = old;
    }
    void TearDown() override {
        // The sources and the device setting go first; the driver variable is restored after that,
        // for whatever runs next.
        Audio::TearDown();
        if (oldDriver_)
            setenv("SDL_AUDIODRIVER", oldDriver_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    std::optional<std::string> oldDriver_;
};

TEST_F(SdlAudio, MixerChannelsFollowPlayOneShotAndStop) {
    // SDL reads the variable when its audio starts, so it must be set before the first sound is
    // played.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SdlAudioDevice device;
    engine::AudioDevice::SetCurrent(&device);
    auto& music = MakeSource("TitleMusic", true, AudioMixerGroup::Music);
    auto& sfx = MakeSource("Hit1");
    music.Play();
    ASSERT_TRUE(device.isOpen());
    music.Play();
    sfx.PlayOneShot(sfx.clip());
    sfx.PlayOneShot(sfx.clip());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(sfx.isPlaying());
    AudioMixer::Instance().SetFloat("MusicVolume", -80);  // live change, no crash
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(sfx.isPlaying());  // another source is left alone
    sfx.Stop();
    EXPECT_FALSE(sfx.isPlaying());
    // The device is a local of this test, while the fixture clears up after the test body. The
    // sources are therefore destroyed, and the recorder made current again, before the device goes
    // out of scope.
    engine::Destroy(&music.gameObject());
    engine::Destroy(&sfx.gameObject());
    RunFrames(1);
    engine::AudioDevice::SetCurrent(&recorder);
}

// Opening a sound device takes tens of milliseconds: a window holds sound
// until its first picture is up, and what was asked for meanwhile plays then.
TEST_F(SdlAudio, SoundWaitsForTheWindowsFirstPicture) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The window uses a dummy driver as well, so the test needs no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    engine::SdlPlatform window("hold", 64, 48);
    ASSERT_TRUE(window.ok());
    engine::SdlAudioDevice device;
    engine::AudioDevice::SetCurrent(&device);
    auto& music = MakeSource("TitleMusic", true, AudioMixerGroup::Music);
    auto& gone = MakeSource("Hit1");
    music.Play();
    gone.PlayOneShot(gone.clip());
    EXPECT_FALSE(device.isOpen());
    // A sound that is being held already counts as playing, so game code need not know that the
    // device is still closed.
    EXPECT_TRUE(music.isPlaying());  // as far as the game can tell
    engine::Destroy(&gone.gameObject());  // released while it waits
    RunFrames(1);
    window.PollEvents();
    EXPECT_FALSE(device.isOpen());  // no picture yet
    // Polling alone did not open the device; it must be open by the poll that follows the first
    // Present.
    window.Present();
    window.PollEvents();
    ASSERT_TRUE(device.isOpen());
    EXPECT_TRUE(device.IsStreamed(music.clip().name()));
    EXPECT_TRUE(music.isPlaying());
    // Never decoded means the held one-shot was dropped together with its source, not played late.
    EXPECT_FALSE(device.IsDecoded("Hit1"));  // its one-shot went with it
    engine::Destroy(&music.gameObject());
    RunFrames(1);
    engine::AudioDevice::SetCurrent(&recorder);
}

TEST_F(SdlAudio, AClipIsDecodedOnItsFirstPlayOnlyAndThenReused) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SdlAudioDevice device;
    engine::AudioDevice::SetCurrent(&device);
    auto& hit = MakeSource("Hit1");
    auto& alsoHit = MakeSource("Hit1");
    // Has a clip but is never played; the check for "Hit2" below shows that making a source
    // decodes nothing.
    MakeSource("Hit2");
    EXPECT_EQ(device.DecodeCount(), 0);  // sources with clips, none played
    EXPECT_FALSE(device.IsDecoded("Hit1"));

    hit.Play();
    ASSERT_TRUE(device.isOpen());
    EXPECT_TRUE(device.IsDecoded("Hit1"));
    hit.Play();
    hit.PlayOneShot(hit.clip());
    alsoHit.Play();
    EXPECT_TRUE(alsoHit.isPlaying());
    // Four plays through two sources cost one decode, so the decoded sound belongs to the clip and
    // not to the source.
    EXPECT_EQ(device.DecodeCount(), 1);
    EXPECT_FALSE(device.IsDecoded("Hit2"));
    // Removes all the sources at once while the device is still alive to be told.
    engine::World::Instance().Clear();
    engine::AudioDevice::SetCurrent(&recorder);
}

TEST_F(SdlAudio, MusicIsStreamedAndOneMusicPlayTakesTheStreamOver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SdlAudioDevice device;
    engine::AudioDevice::SetCurrent(&device);
    auto& title = MakeSource("TitleMusic", true, AudioMixerGroup::Music);
    auto& battle = MakeSource("NormalMusic", true, AudioMixerGroup::Music);
    title.SetVolume(0.5f);
    title.Play();
    ASSERT_TRUE(device.isOpen());
    EXPECT_TRUE(title.isPlaying());
    // SDL_mixer has a single music stream, apart from its channels, and this asks about that
    // stream. That is why one music source can push out another.
    EXPECT_NE(Mix_PlayingMusic(), 0);
    EXPECT_TRUE(device.IsStreamed("TitleMusic"));
    EXPECT_FALSE(device.IsDecoded("TitleMusic"));
    EXPECT_EQ(device.DecodeCount(), 0);
    // An argument of -1 reads the volume without changing it. MIX_MAX_VOLUME is 128, so a source
    // at 0.5 gives 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    AudioMixer::Instance().SetFloat("MusicVolume", -80);  // the stream follows the mixer
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    // Back to 0 dB, which is a gain of 1, before the second piece takes over.
    AudioMixer::Instance().SetFloat("MusicVolume", 0);

    battle.Play();
    EXPECT_TRUE(battle.isPlaying());
    EXPECT_FALSE(title.isPlaying());
    EXPECT_TRUE(device.IsStreamed("NormalMusic"));
    // The title stops the battle music after starting its own: the stream stays
    // with its owner.
    title.Play();
    battle.Stop();
    EXPECT_TRUE(title.isPlaying());
    EXPECT_NE(Mix_PlayingMusic(), 0);
    // Switching off the object that owns the stream halts it, with no call to Stop.
    title.gameObject().SetActive(false);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(device.DecodeCount(), 0);
    engine::World::Instance().Clear();
    engine::AudioDevice::SetCurrent(&recorder);
}

TEST_F(SdlAudio, TheSoundDeviceOpensAtTheFirstSound) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SdlAudioDevice device;
    engine::AudioDevice::SetCurrent(&device);
    auto& s = MakeSource("Hit1");
    s.SetVolume(0.5f);
    // Setting the volume, stopping and asking whether it plays must all work without opening the
    // device.
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(device.isOpen());
    // SDL's whole audio subsystem is still down, not just this device. The check also depends on
    // earlier tests having shut it down.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    s.Play();
    EXPECT_TRUE(device.isOpen());
    EXPECT_TRUE(device.ok());
    EXPECT_TRUE(s.isPlaying());
    engine::World::Instance().Clear();
    engine::AudioDevice::SetCurrent(&recorder);
}

TEST_F(SdlAudio, NoSoundDeviceIsOneWarningAndMutedSoundNotACrash) {
    // An unknown driver name makes SDL's audio fail to start, which stands for a machine without
    // sound.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::SdlAudioDevice device;
    EXPECT_TRUE(device.ok());  // not tried yet
    engine::AudioDevice::SetCurrent(&device);
    auto& s = MakeSource("Hit1");
    s.Play();
    EXPECT_FALSE(device.ok());
    s.PlayOneShot(s.clip());
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    s.Stop();
    // Three sounds were asked for and one warning was logged, so later attempts stay quiet.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "No sound device"), 1);
    engine::AudioDevice::SetCurrent(&recorder);
}

// A driver that starts but has no device to open: the device lets go of
// SDL's sound while it lives on, muted (kept, a driver may watch for devices
// on a thread of its own all session).
TEST_F(SdlAudio, ADeviceThatCannotOpenLetsGoOfSdlsSound) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    // The disk driver writes sound to the file named here. The driver itself starts, but the
    // folder does not exist, so opening the device fails; that is a later step than in the test
    // above.
    setenv("SDL_DISKAUDIOFILE", "/nonexistent/folder/sound.raw", 1);
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    engine::SdlAudioDevice device;
    engine::AudioDevice::SetCurrent(&device);
    auto& s = MakeSource("Hit1");
    s.Play();
    EXPECT_FALSE(device.ok());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "No sound device"), 1);
    // Letting go may finish some time after Play returns, so this looks again every 10 ms for up
    // to 3 s and leaves as soon as SDL's audio is down.
    for (int i = 0; i < 300 && SDL_WasInit(SDL_INIT_AUDIO) != 0; ++i) SDL_Delay(10);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    // Another request after the release must neither crash nor count as playing.
    s.PlayOneShot(s.clip());
    EXPECT_FALSE(s.isPlaying());
    // TearDown restores just the driver variable, so this one is removed here.
    unsetenv("SDL_DISKAUDIOFILE");
    engine::AudioDevice::SetCurrent(&recorder);
}

TEST(Haptics, PresetsReachTheDeviceWithTheirFrame) {
    {
        engine::HapticsRecorder haptics;
        engine::Haptics::SetDevice(&haptics);
        engine::Haptics::Play(engine::HapticPreset::LightImpact);
        engine::Haptics::Play(engine::HapticPreset::Failure);
        engine::Haptics::Play(engine::HapticPreset::Failure);
        ASSERT_EQ(haptics.events().size(), 3u);
        EXPECT_EQ(haptics.events()[0].preset, engine::HapticPreset::LightImpact);
        EXPECT_EQ(haptics.Count(engine::HapticPreset::Failure), 2);
        EXPECT_EQ(haptics.Count(engine::HapticPreset::Success), 0);
    }
    EXPECT_EQ(engine::Haptics::device(), nullptr);  // the gone recorder unset itself
    // With no device set, a request must simply do nothing; reaching the end of the test is the
    // check.
    engine::Haptics::Play(engine::HapticPreset::Success);
}

}  // namespace
