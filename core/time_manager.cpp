/*
 * Counts play time as a stored total plus the span since a start mark, which is empty while the
 * clock is stopped. Stopping or saving a run folds the open span into the total before writing it.
 * The total and its formatted text are saved under separate keys.
 */
#include "core/time_manager.h"

#include <cmath>
#include <cstdio>

#include "core/const_keys.h"
#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/save_store.h"

void TimeManager::OnRegistered() {
    LoadTime();  // stopped until a run starts or continues
}

void TimeManager::SaveZeroPlaytime() {
    // Writes the store alone; a total already held by an instance stays as it is until it loads
    // again.
    engine::SaveStore::Default().Save(TIME_KEY, 0.0);
}

void TimeManager::StartNewRun() {
    totalPlaytime_ = 0;
    currentStartTime_ = engine::Clock::Now();
    SaveTime();
}

void TimeManager::ResumeRun() {
    LoadTime();
    currentStartTime_ = engine::Clock::Now();
}

void TimeManager::FinishRun() {
    // Folds the open span in first. If the clock was already stopped this does nothing, and the
    // text below is still written.
    PauseTimer();
    engine::SaveStore::Default().Save(ConstKeys::BATTLE_DATA_TIME, GetFormattedPlaytime());
}

void TimeManager::SaveRunPlaytime() {
    if (currentStartTime_) {
        double now = engine::Clock::Now();
        totalPlaytime_ += now - *currentStartTime_;
        // The mark moves to the same reading that was just added, so no second is counted twice or
        // lost. With a total of 100, a mark at 20 and now at 50, the total becomes 130 and the
        // mark 50.
        currentStartTime_ = now;
    }
    SaveTime();
    engine::SaveStore::Default().Save(ConstKeys::BATTLE_DATA_TIME, GetFormattedPlaytime());
}

void TimeManager::PauseTimer() {
    if (!currentStartTime_) return;
    totalPlaytime_ += engine::Clock::Now() - *currentStartTime_;
    currentStartTime_.reset();
    SaveTime();
}

void TimeManager::ResumeTimer() {
    // Moving the mark of a running clock would drop the seconds since it.
    if (!currentStartTime_) currentStartTime_ = engine::Clock::Now();
}

double TimeManager::GetTotalPlaytimeSeconds() const {
    double total = totalPlaytime_;
    if (currentStartTime_) total += engine::Clock::Now() - *currentStartTime_;
    return total;
}

std::string TimeManager::GetFormattedPlaytime() const {
    return FormatPlaytime(GetTotalPlaytimeSeconds());
}

std::string TimeManager::FormatPlaytime(double seconds) {
    if (!(seconds > 0)) seconds = 0;  // also NaN
    // Whole seconds of the millisecond-rounded span: 59.9996 shows 01:00, 59.4 shows 00:59.
    long long whole = std::llround(seconds * 1000.0) / 1000;
    // 90061 seconds: 90061 / 3600 is 25 hours, 1501 % 60 is 1 minute and 90061 % 60 is 1 second.
    long long hours = whole / 3600;
    int minutes = static_cast<int>(whole / 60 % 60);
    int secs = static_cast<int>(whole % 60);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02d:%02d", hours, minutes, secs);
    return text;
}

void TimeManager::OnApplicationPause(bool paused) {
    if (paused) {
        // Only a clock this pause stopped runs again on return; a stopped one stays stopped.
        if (IsRunning()) resumeAfterAppPause_ = true;
        // Has to follow the IsRunning test, since it empties the mark that test looks at.
        PauseTimer();
    } else {
        if (resumeAfterAppPause_) ResumeTimer();
        resumeAfterAppPause_ = false;
    }
}

void TimeManager::OnApplicationQuit() {
    PauseTimer();
}

void TimeManager::SaveTime() const {
    engine::SaveStore::Default().Save(TIME_KEY, totalPlaytime_);
}

void TimeManager::LoadTime() {
    auto& store = engine::SaveStore::Default();
    double seconds = store.HasKey(TIME_KEY) ? store.LoadDouble(TIME_KEY) : 0.0;
    // NaN and infinity would spoil every later sum, so they are dropped along with negative
    // values.
    if (!std::isfinite(seconds) || seconds < 0) {
        engine::Log::Warning("Invalid saved play time; counting from zero");
        seconds = 0;
    }
    totalPlaytime_ = std::round(seconds * 1000.0) / 1000.0;
}
