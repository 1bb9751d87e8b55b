// Plays whole battles or whole runs headless through the pointer and prints one
// summary line; exits non-zero when the game logged an error, broke a rule of
// the board or the run, or the store read afresh differs from the game's.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/battle_data.h"
#include "core/const_keys.h"
#include "core/content_check.h"
#include "core/enhancer_data.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/save_store.h"
#include "tools/autoplay/autoplayer.h"

namespace {

struct Options {
    int battles = 1;
    int runs = 0;  // whole runs in place of battles
    autoplay::AutoplayConfig config;
    // After the battles: the store reopened holds what they finished.
    bool checkStore = false;
    std::optional<std::filesystem::path> dataDir;
};

void Usage() {
    std::cerr
        << "usage: autoplay [--battles N | --runs N] [--seed S] [--kind "
           "NormalBattle|EliteBattle|BossBattle]\n"
           "                [--save-dir DIR] [--data-dir DIR] [--time-scale X] [--turn-cap N] "
           "[--check]\n"
           "                [--all-enhancers]\n"
           "  --data-dir DIR  the folder holding the game's data/ instead of the one beside the "
           "tool\n"
           "  --all-enhancers every battle holds all the enhancer kinds\n"
           "  --runs N        whole runs from the title, each seeded with S + i\n"
           "  --continue      a run under way is continued (Continue) before new ones\n"
           "  --trace         each step of a run on stderr\n";
}

// Options apply left to right, so a repeated one overrides its earlier value. A false return
// covers an unknown option, a value out of range, a missing value and a number that does not
// convert; o may then be half filled, and main prints the usage and exits with 2.
bool Parse(int argc, char** argv, Options& o) {
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            // Moves i onto the value, so the loop's own ++i steps past it: with "--seed 7" the 7
            // is not read as an option. At the end of the line it throws, which the catch below
            // turns into a false return.
            auto value = [&]() -> std::string {
                if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
                return argv[++i];
            };
            if (a == "--battles") {
                o.battles = std::stoi(value());
                if (o.battles < 0) return false;
            } else if (a == "--runs") {
                o.runs = std::stoi(value());
                // Zero is refused because runs == 0 is how main tells battle mode from run mode;
                // once runs is above zero the battle count is ignored.
                if (o.runs < 1) return false;
            } else if (a == "--seed") {
                o.config.seed = std::stoull(value());
            } else if (a == "--kind") {
                o.config.kind = value();
                // The kind has to match one of the three names exactly, since FinishedKey would
                // count a misspelt one as a normal battle.
                if (o.config.kind != BattleData::BATTLE_NORMAL &&
                    o.config.kind != BattleData::BATTLE_ELITE &&
                    o.config.kind != BattleData::BATTLE_BOSS)
                    return false;
            } else if (a == "--save-dir") {
                o.config.saveDir = value();
            } else if (a == "--data-dir") {
                o.dataDir = value();
            } else if (a == "--time-scale") {
                o.config.timeScale = std::stod(value());
                if (o.config.timeScale < 0) return false;
            } else if (a == "--turn-cap") {
                o.config.turnCap = std::stoi(value());
                if (o.config.turnCap < 1) return false;
            } else if (a == "--all-enhancers") {
                // Cleared first, so a repeated flag lists no kind twice. The ids are the positions
                // 0 to size - 1 in the enum's name table, so a kind added there is picked up here.
                o.config.enhancers.clear();
                for (size_t k = 0; k < EnumNames<EnhancerData::EnhancerItem>::Get().size(); ++k)
                    o.config.enhancers.push_back(static_cast<int>(k));
            } else if (a == "--trace") {
                o.config.trace = true;
            } else if (a == "--continue") {
                o.config.continueRun = true;
            } else if (a == "--check") {
                o.checkStore = true;
            } else if (a == "--help" || a == "-h") {
                Usage();
                // Leaves from inside the parser, so asking for help ends with 0 and not with the 2
                // of a bad command line.
                std::exit(0);
            } else {
                return false;
            }
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

const char* FinishedKey(const std::string& kind) {
    if (kind == BattleData::BATTLE_ELITE) return ConstKeys::BATTLE_ELITE_FINISHED;
    if (kind == BattleData::BATTLE_BOSS) return ConstKeys::BATTLE_BOSS_FINISHED;
    return ConstKeys::BATTLE_NORMAL_FINISHED;
}

// The store's counters of finished battles and run totals.
struct StoreTotals {
    int finished = 0;
    int damageDealt = 0;
    int diceUsed = 0;
};

// The store lives for this call alone. Both readings therefore come from the file and not from the
// memory of a player, and the store is closed again before the player opens the same file.
// Counters not saved yet read as 0.
StoreTotals ReadStore(const std::filesystem::path& path, const std::string& kind) {
    engine::SaveStore store(path);
    return {store.LoadInt(FinishedKey(kind), 0),
            store.LoadInt(ConstKeys::BATTLE_DATA_DAMAGE_DEALT, 0),
            store.LoadInt(ConstKeys::BATTLE_DATA_DICE_USED, 0)};
}

// What a fresh open of the store says about the battles that finished, on top
// of what it held before them.
int CheckStore(const StoreTotals& before, const StoreTotals& after, const std::string& kind,
               int finished) {
    int problems = 0;
    auto expect = [&](bool ok, const std::string& what) {
        if (ok) return;
        std::cerr << "store: " << what << "\n";
        ++problems;
    };
    // The counter has to rise by exactly the finished battles: from 4, three finished battles must
    // leave 7. Both a lost write and a double count show up.
    expect(after.finished == before.finished + finished,
           std::string(FinishedKey(kind)) + " went from " + std::to_string(before.finished) +
               " to " + std::to_string(after.finished) + " over " + std::to_string(finished) +
               " finished battles");
    // The exact damage and dice are not known here, so growth is enough. With no finished battle
    // nothing has to have grown.
    if (finished > 0) {
        expect(after.damageDealt > before.damageDealt, "no damage dealt saved");
        expect(after.diceUsed > before.diceUsed, "no dice used saved");
    }
    return problems;
}

double PeakRssMb() {
    // Zeroed so that a failed call reports 0. The figure is the peak of the whole process, with
    // locating and checking the content included.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Plays `play` on one player for the whole engine's life; a throw out of a
// frame (the game itself would have died there) is reported as a crash. Hands
// back what the player found, its warnings printed.
template <typename Totals>
bool PlayOnOnePlayer(const autoplay::AutoplayConfig& config,
                     const std::function<void(autoplay::Autoplayer&)>& play,
                     const Totals& (autoplay::Autoplayer::*read)() const, Totals& totals,
                     std::vector<std::string>& faults) {
    bool crashed = false;
    // Declared outside the try so that what the player gathered before a throw can still be read
    // below. It is destroyed when this function returns, which is what lets main reopen the store
    // afterwards.
    std::unique_ptr<autoplay::Autoplayer> player;
    try {
        player = std::make_unique<autoplay::Autoplayer>(config);
        play(*player);
    } catch (const std::exception& e) {
        std::cerr << "crash: " << e.what() << "\n";
        crashed = true;
    }
    // Null when the constructor itself threw; totals and faults then stay as the caller passed
    // them.
    if (player) {
        // The member pointer picks battle totals or run totals, so both modes share this code. The
        // value is copied out because the reference ends with the player.
        totals = ((*player).*read)();
        faults = player->faults();
        // Warnings are printed with their count but leave the exit status alone, unlike faults.
        for (const auto& [message, count] : player->warnings())
            std::cerr << "warning x" << count << ": " << message << "\n";
    }
    return crashed;
}

// Whole runs, one summary line; the store is compared after each run.
int PlayRuns(Options& opt) {
    const auto start = std::chrono::steady_clock::now();
    autoplay::RunTotals totals;
    std::vector<std::string> faults;
    // Run mode compares the store after each run whether or not --check was given.
    opt.config.checkStore = true;
    const bool crashed = PlayOnOnePlayer(
        opt.config,
        [&](autoplay::Autoplayer& player) {
            // The returned results are dropped because the player adds them to its own run totals.
            // A throw from one run ends the remaining ones.
            for (int i = 0; i < opt.runs; ++i) player.PlayRun();
        },
        &autoplay::Autoplayer::runTotals, totals, faults);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const std::string& f : faults) std::cerr << "fault: " << f << "\n";
    // The balance: each squad at its lowest level, the first map's battle kinds.
    for (const auto& [squad, count] : totals.lowestLevel)
        std::cerr << "squad " << squad << " level 0: runs " << count.first << " victories "
                  << count.second << "\n";
    for (const auto& [kind, count] : totals.firstMap)
        std::cerr << "map 1 " << kind << ": played " << count.played << " won " << count.won
                  << " turns " << count.turns << " health lost " << count.healthLost << "\n";
    // Builds one word such as "map_1_BossBattle:2,map_2_EliteBattle:1". The spaces inside the
    // names become underscores so that the summary line still splits into fields at its spaces.
    std::string lost;
    for (const auto& [where, count] : totals.defeatsBy)
        lost += (lost.empty() ? "" : ",") + where + ":" + std::to_string(count);
    std::replace(lost.begin(), lost.end(), ' ', '_');
    std::printf(
        "runs=%d victories=%d defeats=%d stuck=%d lost_at=[%s] battles=%d turns=%ld frames=%ld "
        "wall=%.2fs peak_rss=%.1fMB\n",
        totals.runs, totals.victories, totals.defeats, totals.stuck, lost.c_str(), totals.battles,
        totals.turns, totals.frames, wall, PeakRssMb());
    // Defeats are ordinary results and do not fail the tool; a fault, a crash or a stuck run does.
    return faults.empty() && !crashed && totals.stuck == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) {
        Usage();
        return 2;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    if (auto error = engine::LocateGameFiles(opt.dataDir)) {
        std::cerr << "autoplay: " << *error << "\n";
        // A folder named on the command line that does not work counts as a usage mistake (2);
        // game files missing from the default place count as a failure (1).
        return opt.dataDir ? 2 : 1;
    }
    // Broken content plays no battle: every result would be meaningless.
    const auto findings = CheckContent({engine::ContentDir(), engine::SpriteDir()});
    for (const auto& f : findings) std::cerr << "content: " << FormatFinding(f) << "\n";
    if (!findings.empty()) return 1;
    opt.config.checkInvariants = true;
    // The store is reopened after the player has closed it, so the folder is ours.
    const bool tempDir = opt.config.saveDir.empty();
    std::error_code ec;
    if (tempDir) {
        // The process id keeps tools running side by side out of each other's store. Ids get
        // reused, so a folder left by an earlier process is removed first and the counters start
        // from nothing.
        opt.config.saveDir = std::filesystem::temp_directory_path() /
                             ("dicesquad-autoplay-" + std::to_string(::getpid()));
        std::filesystem::remove_all(opt.config.saveDir, ec);
    }
    std::filesystem::create_directories(opt.config.saveDir, ec);  // the store reports a bad folder

    if (opt.runs > 0) {
        const int status = PlayRuns(opt);
        // Only the temporary folder is removed, and only after PlayRuns has returned and its
        // player is gone. A folder given with --save-dir stays for a later --continue.
        if (tempDir) std::filesystem::remove_all(opt.config.saveDir, ec);
        return status;
    }

    const std::filesystem::path storeFile = opt.config.saveDir / "save.db";
    // Has to be read before the player exists, since the battles raise these same counters.
    // Without --check the zeros are not used.
    const StoreTotals before =
        opt.checkStore ? ReadStore(storeFile, opt.config.kind) : StoreTotals{};
    const auto start = std::chrono::steady_clock::now();
    autoplay::Totals totals;
    std::vector<std::string> faults;
    const bool crashed = PlayOnOnePlayer(
        opt.config,
        [&](autoplay::Autoplayer& player) {
            for (int i = 0; i < opt.battles; ++i) {
                autoplay::BattleResult r = player.PlayBattle();
                if (r.outcome == autoplay::Outcome::Stuck)
                    std::cerr << "stuck: battle seed " << r.seed << " after " << r.turns
                              << " turns\n";
            }
        },
        &autoplay::Autoplayer::totals, totals, faults);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    for (const std::string& f : faults) std::cerr << "fault: " << f << "\n";
    int problems = static_cast<int>(faults.size()) + (crashed ? 1 : 0);
    // After a crash the last battle may be half saved, so the counters are not compared. Stuck
    // battles are left out of the expected number because they reached no end.
    if (opt.checkStore && !crashed)
        problems += CheckStore(before, ReadStore(storeFile, opt.config.kind), opt.config.kind,
                               totals.victories + totals.defeats);
    if (tempDir) std::filesystem::remove_all(opt.config.saveDir, ec);

    std::printf(
        "battles=%d victories=%d defeats=%d stuck=%d turns=%ld frames=%ld wall=%.2fs "
        "fps=%.0f peak_rss=%.1fMB\n",
        totals.battles, totals.victories, totals.defeats, totals.stuck, totals.turns, totals.frames,
        wall, wall > 0 ? static_cast<double>(totals.frames) / wall : 0.0, PeakRssMb());
    return problems == 0 ? 0 : 1;
}
