/*
 * Sends each message to the newest capture, if there is one, and then to a shared spdlog logger
 * with a console sink and an optional file sink. The logger and its console sink are built on
 * first use and live in one static object. Code that changes a sink or its level must call
 * PassWhatTheSinksKeep afterwards, because the logger's own level is derived from theirs.
 */
#include "engine/log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace engine {
namespace {

// Innermost live capture, or null; not owned. LogCapture's constructor and destructor set it.
LogCapture* g_capture = nullptr;

// Each sink filters by its own level.
struct Sinks {
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console =
        std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::shared_ptr<spdlog::sinks::sink> file;
    std::shared_ptr<spdlog::logger> logger;
};

Sinks& Current() {
    static Sinks sinks = [] {
        Sinks s;
        s.console->set_pattern("[%H:%M:%S.%e] [%l] %v");
        s.console->set_level(spdlog::level::info);
        s.logger = std::make_shared<spdlog::logger>("game", s.console);
        s.logger->set_level(spdlog::level::info);
        return s;
    }();
    return sinks;
}

spdlog::logger& Logger() {
    return *Current().logger;
}

// The logger passes what the most open sink keeps, so a message no sink
// wants is dropped before it is formatted.
void PassWhatTheSinksKeep() {
    // With the console at Error and a file at Warning, the logger passes warnings; the console
    // sink then drops them itself.
    Sinks& s = Current();
    spdlog::level::level_enum level = s.console->level();
    if (s.file) level = std::min(level, s.file->level());
    s.logger->set_level(level);
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view message) {
    if (g_capture) {
        // The pictures decoded ahead of the first frame may log from their thread.
        static std::mutex captureMutex;
        const std::lock_guard<std::mutex> lock(captureMutex);
        g_capture->entries_.push_back({level, std::string(message)});
    }
    // The message goes in as an argument, so braces in it are printed and not read as a format.
    Logger().log(ToSpd(level), "{}", message);
}
void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }
void SetConsoleLevel(LogLevel level) {
    Current().console->set_level(ToSpd(level));
    PassWhatTheSinksKeep();
}

std::optional<std::string> OpenFile(const std::filesystem::path& file, std::string_view firstLine,
                                    std::size_t maxBytes) {
    // Only one file is open at a time. The old one is closed even if the new one then fails to
    // open.
    CloseFile();
    std::shared_ptr<spdlog::sinks::sink> sink;
    try {
        sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(),
                                                                      std::max<std::size_t>(maxBytes, 1), 2);
    } catch (const spdlog::spdlog_ex& e) {
        return std::string(e.what());
    }
    sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    // Written past the sink's level: the run's first line whatever it keeps.
    sink->log(spdlog::details::log_msg("game", spdlog::level::info, firstLine));
    // This line went past the logger, and so past its flush_on rule, which is why it is flushed by
    // hand.
    sink->flush();
    sink->set_level(spdlog::level::warn);
    Sinks& s = Current();
    s.file = sink;
    s.logger->sinks().push_back(sink);
    // A crash must not lose the warning before it.
    s.logger->flush_on(spdlog::level::warn);
    PassWhatTheSinksKeep();
    return std::nullopt;
}

void CloseFile() {
    Sinks& s = Current();
    // Makes a repeated close, or OpenFile's call with no file open, do nothing.
    if (!s.file) return;
    auto& sinks = s.logger->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), s.file), sinks.end());
    s.file->flush();
    s.file.reset();
    // Must follow the reset, or the closed file's level would still count.
    PassWhatTheSinksKeep();
}
}  // namespace Log

// Captures form a stack through previous_, so they must be destroyed in reverse order of creation.
// While an inner one lives, the outer one records nothing.
LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

int LogCapture::Count(LogLevel level, std::string_view message) const {
    int n = 0;
    for (const auto& e : entries_) n += (e.level == level && e.message == message);
    return n;
}
int LogCapture::CountContaining(LogLevel level, std::string_view part) const {
    int n = 0;
    for (const auto& e : entries_) n += (e.level == level && e.message.find(part) != std::string::npos);
    return n;
}
int LogCapture::CountAt(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_) n += (e.level == level);
    return n;
}

}  // namespace engine
