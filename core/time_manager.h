#pragma once
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/singleton.h"

// Measures the play time of the current run and keeps it in the save store so
// it survives closing the app. Spans come from the engine's monotonic clock, so
// changing the device's clock or time zone changes nothing. Survives scene
// loads; a later copy removes itself.
class TimeManager : public engine::PersistentSingleton<TimeManager> {
public:
    // Accumulated play time, double seconds.
    static constexpr const char* TIME_KEY = "CurrentRunPlaytime";
    // Named only; nothing reads or writes it.
    static constexpr const char* LAST_START_TIME_KEY = "LastStartTime";

    // New Game: time back to zero, clock running, saved.
    void StartNewRun();
    // New Game with no clock about: the saved time back to zero.
    static void SaveZeroPlaytime();
    // Continue: reloads the saved time and (re)starts the clock from now; an
    // unsaved running span is dropped. Saves nothing.
    void ResumeRun();
    // End of a run (defeat or the last victory): stops the clock, saves the
    // time and its text under "BattleDataTime".
    void FinishRun();
    // A victory that does not end the run: saves the time and its text under
    // "BattleDataTime" and keeps the clock running.
    void SaveRunPlaytime();
    // Stops the clock and saves, when it runs.
    void PauseTimer();
    // Starts the clock when stopped. Loads and saves nothing.
    void ResumeTimer();

    bool IsRunning() const { return currentStartTime_.has_value(); }
    // The current play time as "HH:MM:SS"; hours are whole hours, not wrapped at a day.
    std::string GetFormattedPlaytime() const;
    double GetTotalPlaytimeSeconds() const;
    // Each field at least two digits: 90061 -> "25:01:01". Negative counts as zero.
    static std::string FormatPlaytime(double seconds);

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

protected:
    void OnRegistered() override;

private:
    void SaveTime() const;
    void LoadTime();

    double totalPlaytime_ = 0;                // up to the clock's last stop
    std::optional<double> currentStartTime_;  // engine::Clock seconds; none while stopped
    bool resumeAfterAppPause_ = false;        // the app pause stopped a running clock
};
