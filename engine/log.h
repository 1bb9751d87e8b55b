#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// The game's log: three levels, written through spdlog. Messages are the game's
// fixed texts, so tests can look for them word for word.
namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);
// Lowest level that reaches the console sink (captures see everything).
void SetConsoleLevel(LogLevel level);

// A desktop launcher swallows stderr, so warnings and errors also go, with
// their date and time, to a file that rotates at `maxBytes` (two older parts
// are kept). `firstLine` (the version) opens each run's part in the file.
// Returns the reason when the file cannot be opened; the console goes on.
inline constexpr std::size_t kLogFileBytes = 256 * 1024;
std::optional<std::string> OpenFile(const std::filesystem::path& file, std::string_view firstLine,
                                    std::size_t maxBytes = kLogFileBytes);
void CloseFile();
}  // namespace Log

struct LogEntry {
    LogLevel level;
    std::string message;
};

// Records every message while alive; used by tests to assert exact messages.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    // Number of entries at `level` whose message equals `message` exactly.
    int Count(LogLevel level, std::string_view message) const;
    // Number of entries at `level` whose message contains `part`.
    int CountContaining(LogLevel level, std::string_view part) const;
    int CountAt(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogEntry> entries_;
    LogCapture* previous_;
};

}  // namespace engine
