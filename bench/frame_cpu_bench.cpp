// CPU used over ten seconds of wall time (user + system of the whole process,
// as % of one core) by the game in a real window under SDL's software
// renderer, beside a bare SDL program showing the same picture spawned the
// same way: the idle title, the battle waiting for the player, and the battle
// with a turn always in flight. Needs an X server: without DISPLAY one Xvfb is
// started for the run (else SDL's dummy video driver stands in).
// DICESQUAD_CPU_SECONDS shortens the stretch.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ProbeResult {
    bool ok = false;
    double cpuSeconds = 0, wallSeconds = 0;
    long frames = 0, presents = 0;
};

pid_t xvfb = -1;

void StopXvfb() {
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
        xvfb = -1;
    }
}

// A display for the children: the caller's, one Xvfb of our own, or none.
void EnsureDisplay() {
    static bool done = false;
    if (done) return;
    done = true;
    if (!std::getenv("SDL_RENDER_DRIVER")) setenv("SDL_RENDER_DRIVER", "software", 1);
    if (const char* d = std::getenv("DISPLAY"); d && *d) return;
    if (fs::exists("/usr/bin/Xvfb")) {
        for (int n = 71; n < 120; ++n) {
            const std::string num = std::to_string(n);
            std::string lock = "/tmp/.X" + num + "-lock";
            std::string sock = "/tmp/.X11-unix/X" + num;
            if (fs::exists(lock) || fs::exists(sock)) continue;
            std::string display = std::string(":").append(num);
            std::vector<std::string> args{"/usr/bin/Xvfb", display, "-screen", "0", "1920x1080x24",
                                          "-nolisten", "tcp"};
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            if (posix_spawn(&xvfb, argv[0], nullptr, nullptr, argv.data(), environ) != 0) break;
            for (int i = 0; i < 50 && !fs::exists(sock); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!fs::exists(sock)) {
                StopXvfb();
                continue;
            }
            setenv("DISPLAY", display.c_str(), 1);
            std::atexit(StopXvfb);
            return;
        }
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

double Seconds() {
    const char* s = std::getenv("DICESQUAD_CPU_SECONDS");
    return s ? std::atof(s) : 10.0;
}

// Runs a program and reads the line its CPU window printed.
ProbeResult Spawn(std::vector<std::string> args) {
    ProbeResult r;
    int out[2];
    if (pipe(out) != 0) return r;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int err = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    if (err != 0) {
        close(out[0]);
        return r;
    }
    std::string text;
    char buf[512];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    auto at = text.find("cpu_seconds=");
    if (at == std::string::npos) return r;
    r.ok = std::sscanf(text.c_str() + at, "cpu_seconds=%lf wall_seconds=%lf frames=%ld presents=%ld",
                       &r.cpuSeconds, &r.wallSeconds, &r.frames, &r.presents) == 4 &&
           WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

void Report(benchmark::State& state, const char* prefix, const ProbeResult& r) {
    std::string p(prefix);
    state.counters[p + "_cpu_pct"] = 100 * r.cpuSeconds / r.wallSeconds;
    state.counters[p + "_frames_per_s"] = static_cast<double>(r.frames) / r.wallSeconds;
    state.counters[p + "_presents_per_s"] = static_cast<double>(r.presents) / r.wallSeconds;
    if (r.presents > 0)
        state.counters[p + "_cpu_ms_per_present"] = 1e3 * r.cpuSeconds / static_cast<double>(r.presents);
}

// The game's scene and the bare program's redraw mode for the same picture.
void RunCase(benchmark::State& state, const std::string& scene, bool turns, const char* bareRedraw) {
    EnsureDisplay();
    std::string seconds = std::to_string(Seconds());
    for (auto _ : state) {
        std::vector<std::string> game{GAME_CPU_PROBE, "--scene", scene, "--seconds", seconds};
        if (turns) game.push_back("--turns");
        ProbeResult ours = Spawn(game);
        ProbeResult bare =
            Spawn({BARE_SDL_SCENE, "--scene", scene, "--seconds", seconds, "--redraw", bareRedraw});
        if (!ours.ok || !bare.ok) return state.SkipWithError("a probe program failed");
        state.SetIterationTime(ours.wallSeconds);
        Report(state, "game", ours);
        Report(state, "bare", bare);
        // A screen in motion: what one presented picture costs, game over bare.
        if (ours.presents > 0 && bare.presents > 0 && bare.cpuSeconds > 0)
            state.counters["per_present_ratio"] =
                (ours.cpuSeconds / static_cast<double>(ours.presents)) /
                (bare.cpuSeconds / static_cast<double>(bare.presents));
    }
}

void BM_CpuIdleTitle(benchmark::State& state) {
    RunCase(state, "Title", false, "once");
}
void BM_CpuBattleWaiting(benchmark::State& state) {
    RunCase(state, "Main", false, "once");
}
void BM_CpuBattleTurnInFlight(benchmark::State& state) {
    RunCase(state, "Main", true, "every");
}
BENCHMARK(BM_CpuIdleTitle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CpuBattleWaiting)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_CpuBattleTurnInFlight)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
