// The play clock on the simulated monotonic clock: runs, stops, background
// pauses, saving mid-run, restarts of the app and the time text.
#include "core/time_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/const_keys.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/world.h"
#include "support/app_fixture.h"

namespace {

using engine::GameObject;

class PlayClock : public testing_support::AppFixture {
protected:
    // The clock reads its saved time while it is created, so a test that wants a certain starting
    // time must save it before this call.
    TimeManager& Spawn(const std::string& name = "TimeManager") {
        return GameObject::Create(name).AddComponent<TimeManager>();
    }
    // The fallbacks here and in SavedText can't be mistaken for a saved zero, so a missing key
    // shows up as such.
    double SavedSeconds() { return store().LoadDouble(TimeManager::TIME_KEY, -1); }
    std::string SavedText() { return store().LoadString(ConstKeys::BATTLE_DATA_TIME, "<none>"); }
};

constexpr double kTol = 1e-3;

TEST_F(PlayClock, NewGameThenDefeatSavesTheTimeAsSecondsAndText) {
    store().Save(TimeManager::TIME_KEY, 500.0);  // the previous game's time
    TimeManager& tm = Spawn();
    EXPECT_FALSE(tm.IsRunning());
    tm.StartNewRun();
    EXPECT_TRUE(tm.IsRunning());
    // Starting a run overwrites the old 500 seconds in the store at once, not only at the next
    // save.
    EXPECT_DOUBLE_EQ(SavedSeconds(), 0.0);

    RunFor(90);
    tm.FinishRun();
    EXPECT_FALSE(tm.IsRunning());
    EXPECT_EQ(SavedText(), "00:01:30");
    EXPECT_NEAR(SavedSeconds(), 90, kTol);

    // Stopped: time on the map or title after the defeat is not play.
    RunFor(30);
    EXPECT_NEAR(tm.GetTotalPlaytimeSeconds(), 90, kTol);
}

TEST_F(PlayClock, BackgroundTimeIsNeverCountedAndOnlyARunningClockRestarts) {
    TimeManager& tm = Spawn();
    tm.StartNewRun();
    RunFor(10);

    // Going to the background adds the running span to the total, saves it and stops the clock.
    PauseApp(true);
    EXPECT_FALSE(tm.IsRunning());
    EXPECT_NEAR(SavedSeconds(), 10, kTol);  // saved in case the app is killed in the background
    // An hour passes on the monotonic clock while the app is away. The total below is 10 + 5 = 15,
    // so none of it is counted.
    AdvanceClock(3600);
    PauseApp(false);
    EXPECT_TRUE(tm.IsRunning());
    RunFor(5);
    EXPECT_NEAR(tm.GetTotalPlaytimeSeconds(), 15, kTol);

    // Stopped by a finished run: a trip to the background must not start it.
    tm.FinishRun();
    PauseApp(true);
    AdvanceClock(600);
    PauseApp(false);
    // The return may restart only a clock that the pause itself stopped. This one was stopped
    // before, and the 600 seconds and the 5 after them leave the total at 15.
    EXPECT_FALSE(tm.IsRunning());
    RunFor(5);
    EXPECT_NEAR(tm.GetTotalPlaytimeSeconds(), 15, kTol);
    EXPECT_NEAR(SavedSeconds(), 15, kTol);
}

// On the desktop a window without focus or minimised is the background: the
// clock waits until every reason is gone.
TEST_F(PlayClock, AnUnfocusedOrMinimisedWindowIsNotCountedUntilThePlayerIsBack) {
    using Away = engine::Application::Away;
    TimeManager& tm = Spawn();
    tm.StartNewRun();
    RunFor(10);

    app->SetAway(Away::Unfocused, true);
    EXPECT_FALSE(tm.IsRunning());
    // The window is away for 25 + 60 + 60 = 145 seconds in all, under changing reasons, and none
    // of them reaches the total of 10 + 5.
    AdvanceClock(25);
    app->SetAway(Away::Minimised, true);
    AdvanceClock(60);
    app->SetAway(Away::Unfocused, false);  // focus back, the window still down
    EXPECT_FALSE(tm.IsRunning());
    AdvanceClock(60);
    app->SetAway(Away::Minimised, false);
    EXPECT_TRUE(tm.IsRunning());
    RunFor(5);
    EXPECT_NEAR(tm.GetTotalPlaytimeSeconds(), 15, kTol);

    // A focus loss repeated, or one on top of the background, pauses once.
    app->SetAway(Away::Unfocused, true);
    app->SetAway(Away::Unfocused, true);
    PauseApp(true);
    AdvanceClock(30);
    PauseApp(false);
    // The return from the background ends just that reason; the lost focus still holds the clock.
    EXPECT_FALSE(tm.IsRunning());
    // One call undoes both focus reports, because a reason is either present or not and isn't
    // counted.
    app->SetAway(Away::Unfocused, false);
    EXPECT_TRUE(tm.IsRunning());
    EXPECT_NEAR(tm.GetTotalPlaytimeSeconds(), 15, kTol);
}

TEST_F(PlayClock, SavingMidRunKeepsTheClockRunningWithoutCountingTwice) {
    TimeManager& tm = Spawn();
    tm.StartNewRun();
    RunFor(30);
    tm.SaveRunPlaytime();
    EXPECT_TRUE(tm.IsRunning());
    EXPECT_NEAR(SavedSeconds(), 30, kTol);
    EXPECT_EQ(SavedText(), "00:00:30");

    RunFor(15);
    // Saving moves the start of the running span along with the total: 30 + 15 = 45. If the span
    // still began at the start of the run, the first 30 seconds would count twice and give 75.
    EXPECT_NEAR(tm.GetTotalPlaytimeSeconds(), 45, kTol);
    tm.FinishRun();
    EXPECT_FALSE(tm.IsRunning());
    EXPECT_NEAR(SavedSeconds(), 45, kTol);
    EXPECT_EQ(SavedText(), "00:00:45");
}

TEST_F(PlayClock, TextShowsWholeHoursAndTwoDigitFields) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are cut, not rounded, so 59.4 shows 59. Hours run past 24 and may take three
    // digits, and a negative time shows as zero.
    const Case cases[] = {
        {0, "00:00:00"},           {59.4, "00:00:59"}, {61, "00:01:01"},
        {3599, "00:59:59"},        {3600, "01:00:00"}, {25 * 3600 + 3 * 60 + 4, "25:03:04"},
        {100 * 3600, "100:00:00"}, {-5, "00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeManager::FormatPlaytime(c.seconds), c.text) << c.seconds;

    // The same through a saved run that is continued and finished.
    store().Save(TimeManager::TIME_KEY, 25.0 * 3600 + 3 * 60 + 4);
    TimeManager& tm = Spawn();
    tm.ResumeRun();
    // No time passes between continuing and finishing, so the text comes from the loaded 90184
    // seconds alone.
    tm.FinishRun();
    EXPECT_EQ(SavedText(), "25:03:04");
}

TEST_F(PlayClock, ContinueTwiceDropsTheUnsavedSpanBetween) {
    store().Save(TimeManager::TIME_KEY, 100.0);
    TimeManager& tm = Spawn();
    tm.ResumeRun();
    RunFor(20);
    // Continuing goes back to the saved 100 seconds and drops the 20 since then, so the total ends
    // at 100 + 5 = 105 and not 125.
    tm.ResumeRun();
    EXPECT_TRUE(tm.IsRunning());
    RunFor(5);
    EXPECT_NEAR(tm.GetTotalPlaytimeSeconds(), 105, kTol);
    EXPECT_DOUBLE_EQ(SavedSeconds(), 100.0);  // continuing saves nothing
}

TEST_F(PlayClock, QuitWhileRunningSavesAndTheNextStartLoadsItStopped) {
    TimeManager& tm = Spawn();
    tm.StartNewRun();
    RunFor(42);
    app.reset();  // quit: OnApplicationQuit, then the world is cleared
    // The pointer must be cleared along with the world, or the next clock would take itself for a
    // later copy and go.
    EXPECT_EQ(TimeManager::Instance, nullptr);

    // Reopened so that the 42 seconds have to come from what the quit wrote.
    ReopenStore();
    app = std::make_unique<engine::Application>(platform);
    TimeManager& next = Spawn();
    EXPECT_EQ(TimeManager::Instance, &next);
    EXPECT_FALSE(next.IsRunning());
    EXPECT_NEAR(next.GetTotalPlaytimeSeconds(), 42, kTol);
    // A loaded clock stands still until it is continued: these 10 seconds are lost, and the 3
    // after ResumeRun give 45.
    RunFor(10);
    EXPECT_NEAR(next.GetTotalPlaytimeSeconds(), 42, kTol);
    next.ResumeRun();
    RunFor(3);
    EXPECT_NEAR(next.GetTotalPlaytimeSeconds(), 45, kTol);
}

TEST_F(PlayClock, LoadsToTheNearestMillisecondAndTreatsMissingOrBadValuesAsZero) {
    store().Save(TimeManager::TIME_KEY, 12.3456789);
    {
        TimeManager& tm = Spawn();
        // 12.3456789 s is 12345.6789 ms, which rounds to 12346.
        EXPECT_DOUBLE_EQ(tm.GetTotalPlaytimeSeconds(), 12.346);
        // The object goes only once a frame has run. Without both steps the next Spawn would meet
        // a living first copy and remove itself.
        engine::Destroy(&tm.gameObject());
        RunFrames(1);
    }
    store().DeleteKey(TimeManager::TIME_KEY);
    {
        TimeManager& tm = Spawn();
        EXPECT_DOUBLE_EQ(tm.GetTotalPlaytimeSeconds(), 0);
        EXPECT_EQ(tm.GetFormattedPlaytime(), "00:00:00");
        engine::Destroy(&tm.gameObject());
        RunFrames(1);
    }
    // Both values are read as zero, and each logs the warning once, hence the 2 below. A missing
    // key is the normal first start and adds no warning.
    for (double bad : {-30.0, std::numeric_limits<double>::quiet_NaN()}) {
        store().Save(TimeManager::TIME_KEY, bad);
        TimeManager& tm = Spawn();
        EXPECT_DOUBLE_EQ(tm.GetTotalPlaytimeSeconds(), 0) << bad;
        engine::Destroy(&tm.gameObject());
        RunFrames(1);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Invalid saved play time; counting from zero"),
              2);
}

TEST_F(PlayClock, TheFirstCopySurvivesSceneLoadsAndALaterOneRemovesItself) {
    auto& scenes = engine::SceneManager::Instance();
    // Both scenes create a clock of the same name, so loading the second brings a rival to the one
    // that persisted.
    scenes.Register("First", [] { GameObject::Create("TimeManager").AddComponent<TimeManager>(); });
    scenes.Register("Second",
                    [] { GameObject::Create("TimeManager").AddComponent<TimeManager>(); });
    LoadScene("First");
    TimeManager* first = TimeManager::Instance;
    ASSERT_NE(first, nullptr);
    first->StartNewRun();
    RunFor(10);

    LoadScene("Second");
    EXPECT_EQ(TimeManager::Instance, first);
    EXPECT_EQ(engine::FindObjectsOfType<TimeManager>().size(), 1u);
    EXPECT_TRUE(first->IsRunning());  // a scene change is still play
    // A lower bound is enough, since the clock goes on running while the second scene loads.
    EXPECT_GT(first->GetTotalPlaytimeSeconds(), 10);
}

TEST_F(PlayClock, TheGameScenesProvideOne) {
    // Uses the game's own scenes, so this fails if the title scene comes up without a clock or
    // with two.
    RegisterGameScenes();
    LoadScene("Title");
    ASSERT_NE(TimeManager::Instance, nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<TimeManager>().size(), 1u);
}

}  // namespace
