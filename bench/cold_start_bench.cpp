// A windowed cold start of the game, from exec to the first frame at which the
// title takes a click, beside a bare SDL program that opens the same window,
// opens the title's font, decodes the title's picture and presents once.
//
// Each iteration spawns both as fresh processes, one after the other, so the
// machine's load weighs on both alike; wall time is taken around spawn and
// wait, CPU time (user + system) and peak resident memory come from the
// child's rusage. The file system's cache stays warm after an untimed first
// launch of each, and the game reopens the save store that launch left (a
// returning player).
//
// The game stops itself when DICESQUAD_EXIT_WHEN_INTERACTIVE is set: after
// each frame it checks whether a pointer at the centre of one of the scene's
// buttons hits that button first (no loading screen or fade on top), and then
// prints "interactive after N frames" and quits (app/main.cpp); the bare
// program prints "presented" after its present. The time to that line is the
// start a player waits for; the time to exit adds the shutdown.
//
// Run under X (Xvfb will do) or, without DISPLAY, SDL's dummy video driver.
// /player runs the children in the environment a player starts them in (no
// SDL driver chosen for them: the sound device and the renderer are found as
// they would be); /drivers_set gives them SDL_RENDER_DRIVER=software and,
// unless set, the dummy audio driver, so a machine's sound server does not
// weigh in.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ChildRun {
    bool ok = false;
    // readyMs: exec to the child's first line on stdout (the game's first
    // interactive frame, the bare program's present); wallMs: to its exit,
    // which adds the shutdown (the sound device drains its buffers).
    double readyMs = 0, wallMs = 0, cpuMs = 0, maxRssMib = 0;
    std::string out;  // what the child wrote to stdout
};

std::vector<std::string> ChildEnvironment(bool game, bool driversSet) {
    std::vector<std::string> env;
    auto has = [](const char* name) { return std::getenv(name) != nullptr; };
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("SDL_RENDER_DRIVER=", 0) == 0) continue;
        // A player's desktop sets no sound or video driver either.
        if (!driversSet && (entry.rfind("SDL_AUDIODRIVER=", 0) == 0 ||
                            (has("DISPLAY") && entry.rfind("SDL_VIDEODRIVER=", 0) == 0)))
            continue;
        env.push_back(entry);
    }
    if (!has("DISPLAY") && !has("SDL_VIDEODRIVER")) env.push_back("SDL_VIDEODRIVER=dummy");
    if (driversSet) {
        env.push_back("SDL_RENDER_DRIVER=software");
        if (!has("SDL_AUDIODRIVER")) env.push_back("SDL_AUDIODRIVER=dummy");
    }
    if (game) env.push_back("DICESQUAD_EXIT_WHEN_INTERACTIVE=1");
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> p;
    for (auto& t : texts) p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

ChildRun Spawn(std::vector<std::string> args, std::vector<std::string> env) {
    ChildRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    auto argv = Pointers(args);
    auto envp = Pointers(env);

    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        run.out.append(buffer, static_cast<size_t>(n));
        if (run.readyMs == 0 && run.out.find('\n') != std::string::npos)
            run.readyMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
    }
    close(out[0]);
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    auto end = std::chrono::steady_clock::now();

    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    run.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.maxRssMib = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The font the game finds first for its bold title text.
std::string TitleFont(const fs::path& assets) {
    fs::path own = assets / "fonts" / "DejaVuSans-Bold.ttf";
    std::error_code ec;
    return fs::is_regular_file(own, ec) ? own.string()
                                        : "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

void BM_WindowedColdStartToInteractiveTitle(benchmark::State& state) {
    const fs::path app = DICESQUAD_BENCH_APP;
    const fs::path assets = app.parent_path() / "assets";
    const fs::path saves =
        fs::temp_directory_path() / ("dicesquad-bench-start-" + std::to_string(::getpid()));
    fs::create_directories(saves);

    // A window of the bare program's size, whatever the settings say.
    const std::vector<std::string> gameArgs = {app.string(), "--save-dir", saves.string(),
                                               "--windowed"};
    const std::vector<std::string> bareArgs = {
        DICESQUAD_BENCH_BARE, (assets / "sprites" / "background_title.png").string(),
        TitleFont(assets), "72", "Dice Squad"};
    const bool driversSet = state.range(0) != 0;
    const auto gameEnv = ChildEnvironment(true, driversSet),
               bareEnv = ChildEnvironment(false, driversSet);

    // Untimed: warms the file cache and leaves the save store of a first launch.
    ChildRun first = Spawn(gameArgs, gameEnv);
    if (!first.ok || first.out.find("interactive after") == std::string::npos ||
        !Spawn(bareArgs, bareEnv).ok) {
        state.SkipWithError("a child did not start or did not reach the title (no display?)");
        fs::remove_all(saves);
        return;
    }

    ChildRun game, bare;
    long frames = 0;
    double n = 0;
    // Each child starts on a settled display: right after another's exit the
    // X server is still tearing its window down, and whichever came second
    // would pay for the other.
    auto settled = [](const std::vector<std::string>& args, const std::vector<std::string>& env) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        return Spawn(args, env);
    };
    for (auto _ : state) {
        ChildRun b = settled(bareArgs, bareEnv);
        ChildRun g = settled(gameArgs, gameEnv);
        if (!b.ok || !g.ok) {
            state.SkipWithError("a child failed");
            break;
        }
        state.SetIterationTime(g.readyMs / 1e3);
        game.readyMs += g.readyMs, game.wallMs += g.wallMs, game.cpuMs += g.cpuMs,
            game.maxRssMib += g.maxRssMib;
        bare.readyMs += b.readyMs, bare.wallMs += b.wallMs, bare.cpuMs += b.cpuMs,
            bare.maxRssMib += b.maxRssMib;
        if (auto at = g.out.find("interactive after "); at != std::string::npos)
            frames =
                std::strtol(g.out.c_str() + at + std::strlen("interactive after "), nullptr, 10);
        ++n;
    }
    fs::remove_all(saves);
    if (n == 0) return;
    state.counters["game_ready_ms"] = game.readyMs / n;
    state.counters["bare_ready_ms"] = bare.readyMs / n;
    state.counters["ready_ratio"] = game.readyMs / bare.readyMs;
    state.counters["game_wall_ms"] = game.wallMs / n;
    state.counters["bare_wall_ms"] = bare.wallMs / n;
    state.counters["game_cpu_ms"] = game.cpuMs / n;
    state.counters["bare_cpu_ms"] = bare.cpuMs / n;
    state.counters["wall_ratio"] = game.wallMs / bare.wallMs;
    state.counters["cpu_ratio"] = game.cpuMs / bare.cpuMs;
    state.counters["game_peak_rss_mib"] = game.maxRssMib / n;
    state.counters["bare_peak_rss_mib"] = bare.maxRssMib / n;
    state.counters["frames_to_interactive"] = static_cast<double>(frames);
}
BENCHMARK(BM_WindowedColdStartToInteractiveTitle)
    ->ArgName("drivers_set")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
