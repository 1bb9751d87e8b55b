#pragma once
// The CPU a process spends over a stretch of wall time, for the programs the
// CPU benchmark spawns: user + system time of every thread, printed as one
// line the benchmark parses.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace bench_support {

class CpuWindow {
public:
    CpuWindow() : start_(std::chrono::steady_clock::now()), cpu_(CpuSeconds()) {}
    double wallSeconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    // "cpu_seconds=... wall_seconds=... frames=... presents=..."
    void Print(long frames, long presents) const {
        std::printf("cpu_seconds=%.4f wall_seconds=%.4f frames=%ld presents=%ld\n",
                    CpuSeconds() - cpu_, wallSeconds(), frames, presents);
        std::fflush(stdout);
    }
    static double CpuSeconds() {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        return s(u.ru_utime) + s(u.ru_stime);
    }

private:
    std::chrono::steady_clock::time_point start_;
    double cpu_;
};

}  // namespace bench_support
