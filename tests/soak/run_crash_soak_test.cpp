// Whole runs autoplayed in a child process (the autoplay tool) that is killed
// with SIGKILL at random moments, restarted and continued from the title each
// time: after every kill the store is whole to SQLite, no value that outlives
// runs went back, the saved map reads, and the next start continues the run
// on the node the store says, holding what the store held, with the rewards
// owed or the visit left open shown again. DICESQUAD_CRASH_ROUNDS sets the
// kills (default 10).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <variant>

#include "core/const_keys.h"
#include "core/save_keys.h"
#include "engine/save_store.h"
#include "run/map_save_data.h"
#include "run/node_type.h"
#include "support/app_fixture.h"
#include "support/kill_loop.h"

namespace {

namespace fs = std::filesystem;

int Rounds() {
    const char* env = std::getenv("DICESQUAD_CRASH_ROUNDS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 10;
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

// What the store holds after a kill that a later start must keep or build on.
struct Kept {
    int totalCoins = 0;
    size_t collectedCards = 0;
    size_t collectedEnhancers = 0;
    int unlockedLevels = 0;
    // Where Continue must put the squad: map, layer, node; none without a run.
    std::optional<std::string> continuesAt;
    // What it must show there: "battle", "rewards", "rest", "shop", "event" or "map".
    std::string shows;
};

// What the map reopens on the squad's node: owed rewards after a victory, a
// battle entered and not won, a visit left unfinished there, or nothing.
std::string Reopens(engine::SaveStore& store, const MapSaveData& m) {
    const bool won = store.LoadBool(ConstKeys::CURRENT_BATTLE_STATUS, false);
    if (won && store.HasKey(ConstKeys::PENDING_REWARDS)) return "rewards";
    const NodeType type = m.layers[static_cast<size_t>(m.currentLayerIndex)]
                              .nodes[static_cast<size_t>(m.currentNodeIndex)]
                              .nodeType;
    const bool eventBattle =
        type == NodeType::Treasure && store.LoadBool(ConstKeys::EVENT_ELITE_BATTLE, false);
    if (!won && (BattleKindOf(type) || eventBattle)) return "battle";
    if (const auto visit = store.LoadJson(ConstKeys::UNFINISHED_VISIT)) {
        static const char* kKinds[] = {"rest", "shop", "event"};
        const int kind = visit->value("kind", -1);
        if (visit->value("layer", -1) == m.currentLayerIndex &&
            visit->value("node", -1) == m.currentNodeIndex && kind >= 0 && kind < 3)
            return kKinds[kind];
    }
    return "map";
}

// The child's "continued holding" line as the store at the kill has it: coins,
// tokens, keys, spare cards, then for each member the line names its saved
// health and deck size.
std::string Holding(engine::SaveStore& store, const std::string& line) {
    std::string out = "coins " + std::to_string(store.LoadInt(ConstKeys::COINS, 0)) + " tokens " +
                      std::to_string(store.LoadInt(ConstKeys::SMITH_KEY, 0)) + " keys " +
                      std::to_string(store.LoadInt(ConstKeys::UNLOCK_KEY, 0)) + " spare " +
                      std::to_string(store.LoadStringList(ConstKeys::INVENTORY).size());
    for (size_t bar = line.find(" | "); bar != std::string::npos; bar = line.find(" | ", bar + 3)) {
        std::istringstream member(line.substr(bar + 3));
        std::string id;
        member >> id;
        out += " | " + id + " " + std::to_string(store.LoadInt(SquadHealthKey(id), -1)) + " " +
               std::to_string(store.LoadStringList(SquadDeckKey(id)).size());
    }
    return out;
}

Kept Read(engine::SaveStore& store) {
    Kept k;
    k.totalCoins = store.LoadInt(ConstKeys::TOTAL_COINS, 0);
    k.collectedCards = store.LoadStringList(ConstKeys::COLLECTION_CARDS).size();
    k.collectedEnhancers = store.LoadStringList(ConstKeys::COLLECTION_ENHANCERS).size();
    const engine::BoolTable3x3 levels = store.LoadBoolTable(ConstKeys::DIFFICULTY_KEY);
    for (const auto& row : levels)
        for (bool open : row) k.unlockedLevels += open ? 1 : 0;
    if (!store.LoadBool(ConstKeys::RUN_STARTED, false)) return k;
    const auto json = store.LoadJson(ConstKeys::MAP_SAVE_DATA);
    if (!json) return k;  // the map is generated afresh on the way in
    const auto map = MapSaveData::FromJson(*json);
    EXPECT_TRUE(std::holds_alternative<MapSaveData>(map))
        << "the saved map does not read: " << std::get<std::string>(map);
    if (!std::holds_alternative<MapSaveData>(map)) return k;
    const auto& m = std::get<MapSaveData>(map);
    k.continuesAt = "continued on map " + std::to_string(store.LoadInt(ConstKeys::CURRENT_RUN, 0)) +
                    " at layer " + std::to_string(m.currentLayerIndex) + " node " +
                    std::to_string(m.currentNodeIndex);
    k.shows = Reopens(store, m);
    return k;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(RunCrashSoak, ARunKilledAtRandomMomentsContinuesFromItsSaveEveryTime) {
    testing_support::TempDir dir;
    const fs::path saveDir = dir.path() / "save";
    fs::create_directories(saveDir);
    const fs::path storeFile = saveDir / "save.db";
    // The store as the last kill left it, for the next start to be held to.
    const fs::path atKill = dir.path() / "at_kill.db";
    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int> delayMs(300, 2500);

    Kept before;
    int continued = 0;
    int compared = 0;  // continues checked against the node the store held
    int walks = 0;
    int reopened = 0;  // rewards owed or visits left open, shown again
    std::map<std::string, int> shown;
    for (int round = 0; round < Rounds(); ++round) {
        const int delay = delayMs(rng);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(delay) +
                     " ms");
        const fs::path log = dir.path() / ("round" + std::to_string(round) + ".log");
        testing_support::ForkAndKill(std::chrono::milliseconds(delay), [&](int readyFd) {
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0) _exit(6);
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
            const char ready = 1;
            if (write(readyFd, &ready, 1) != 1) _exit(7);
            execl(DICESQUAD_AUTOPLAY_PATH, "autoplay", "--runs", "1000", "--seed", "5",
                  "--save-dir", saveDir.c_str(), "--continue", "--trace",
                  static_cast<char*>(nullptr));
            _exit(8);
        });
        if (HasFatalFailure()) return;

        // What the child did: no rule broken, and a continued run on the saved node.
        bool sawContinue = false, sawWalk = false;
        for (const std::string& line : Lines(log)) {
            EXPECT_EQ(line.rfind("fault:", 0), std::string::npos) << line;
            EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
            if (line.rfind("continued on map", 0) == 0) {
                sawContinue = true;
                ++continued;
                if (before.continuesAt) {
                    EXPECT_EQ(line, *before.continuesAt);
                    ++compared;
                }
            }
            if (line.rfind("continued holding ", 0) == 0 && before.continuesAt) {
                // Nothing gained or lost by the restart itself.
                engine::SaveStore then(atKill);
                EXPECT_EQ(line, "continued holding " + Holding(then, line));
            }
            if (line.rfind("continued showing ", 0) == 0 && before.continuesAt) {
                EXPECT_EQ(line, "continued showing " + before.shows);
                ++shown[before.shows];
                reopened += before.shows != "map" && before.shows != "battle";
            }
            if (line.find("] walk to") != std::string::npos) {
                sawWalk = true;
                ++walks;
            }
        }
        if (before.continuesAt && sawWalk) {
            EXPECT_TRUE(sawContinue) << "a run under way was not continued";
        }

        ASSERT_TRUE(fs::exists(storeFile));
        ASSERT_EQ(IntegrityCheck(storeFile), "ok");
        Kept now;
        {
            engine::SaveStore store(storeFile);
            now = Read(store);
        }
        for (const char* part : {"", "-wal"}) {
            const fs::path from = storeFile.string() + part, to = atKill.string() + part;
            fs::remove(to);
            if (fs::exists(from)) fs::copy_file(from, to);
        }
        EXPECT_GE(now.totalCoins, before.totalCoins);
        EXPECT_GE(now.collectedCards, before.collectedCards);
        EXPECT_GE(now.collectedEnhancers, before.collectedEnhancers);
        EXPECT_GE(now.unlockedLevels, before.unlockedLevels);
        before = now;
        if (HasFailure()) return;
    }
    // The kills came while the runs went on, and the restarts continued them.
    EXPECT_GT(walks, 0);
    EXPECT_GT(continued, 0);
    EXPECT_GT(compared, 0);
    for (const auto& [screen, n] : shown) RecordProperty("shown_" + screen, n);
    RecordProperty("reopened", reopened);
}

}  // namespace
