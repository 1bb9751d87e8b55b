#include "engine/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

LogCapture* g_capture = nullptr;

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto l = std::make_shared<spdlog::logger>("game", sink);
        l->set_pattern("[%H:%M:%S.%e] [%l] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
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
    if (g_capture) g_capture->entries_.push_back({level, std::string(message)});
    Logger().log(ToSpd(level), "{}", message);
}
void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }
void SetConsoleLevel(LogLevel level) { Logger().set_level(ToSpd(level)); }
}  // namespace Log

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
