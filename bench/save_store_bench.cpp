/*
 * Times saving, reading and batching through the game's store, with a plain SQLite twin for each
 * write benchmark. Each benchmark opens a store in a folder of its own, primes it where the case
 * needs values already present, then repeats the saves or loads inside the timed loop. The heap
 * counter comes from two readings taken around opening the store, so it leaves out whatever the
 * loop itself allocates. The gap between a pair is meaningful only while both write the same keys
 * in the same transaction shape.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/memory_meter.h"
#include "bench/temp_folder.h"
#include "engine/save_store.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own per benchmark, removed afterwards.
// The game's store on a real file; reports the heap it holds.
class TempStore {
public:
    // The first heap reading follows the folder's construction, so the folder's own path is not
    // charged to the store.
    explicit TempStore(const std::string& name) : folder_("save_store_bench", name) {
        const double heap = bench_support::HeapInUse();
        store_ = std::make_unique<engine::SaveStore>(folder_.File());
        heapBytes_ = bench_support::HeapInUse() - heap;
    }
    engine::SaveStore& store() { return *store_; }
    double heapBytes() const { return heapBytes_; }

private:
    // Declared before the store so that it is destroyed after it: the database is let go first,
    // then its folder is deleted.
    TempFolder folder_;
    std::unique_ptr<engine::SaveStore> store_;
    double heapBytes_ = 0;
};

// The bare program beside each: plain SQLite with the same table, WAL and sync
// level, writing the value the plain way (INSERT OR REPLACE, every time).
class BareStore {
public:
    // FULL makes SQLite sync the WAL at each commit; NORMAL leaves syncing to checkpoints, which
    // is what the unsynced benchmark passes.
    explicit BareStore(const std::string& name, const char* synchronous = "FULL")
        : folder_("save_store_bench", name) {
        const double heap = bench_support::HeapInUse();
        sqlite3_open(folder_.File().c_str(), &db_);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db_, (std::string("PRAGMA synchronous=") + synchronous).c_str(), nullptr,
                     nullptr, nullptr);
        sqlite3_exec(db_,
                     "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type TEXT NOT NULL, "
                     "value BLOB)",
                     nullptr, nullptr, nullptr);
        // Prepared once, so the loops don't pay for parsing SQL. The table must exist by now,
        // since SQLite resolves its name while preparing.
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, 'int', ?2)",
                           -1, &put_, nullptr);
        heapBytes_ = bench_support::HeapInUse() - heap;
    }
    // The statement goes first because sqlite3_close refuses to close a connection that still has
    // one. The folder is removed after this body, once the files are closed.
    ~BareStore() {
        sqlite3_finalize(put_);
        sqlite3_close(db_);
    }
    void Put(const std::string& key, int value) {
        // SQLITE_STATIC makes SQLite keep the pointer without copying the text. That holds because
        // the key outlives the step below, and the next Put binds a new pointer before stepping
        // again.
        sqlite3_bind_text(put_, 1, key.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(put_, 2, value);
        sqlite3_step(put_);
        // Without the reset the next call's binds would be refused, as a statement that has been
        // stepped can't be rebound.
        sqlite3_reset(put_);
    }
    // BEGIN and COMMIT sent through here make the Puts between them one transaction; outside them
    // each Put commits by itself.
    void Exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    double heapBytes() const { return heapBytes_; }

private:
    TempFolder folder_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    double heapBytes_ = 0;
};

// Works for either store, as heapBytes() is all it asks of them.
template <typename Store>
void ReportHeap(benchmark::State& state, const Store& s) {
    state.counters["heap_bytes"] = s.heapBytes();
}

// One save outside a batch: its own transaction, synced to disk.
void BM_SaveStoreDurableWrite(benchmark::State& state) {
    TempStore temp("durable_write");
    int i = 0;
    // The rising number makes each save a real change; a constant would measure the unchanged case
    // instead.
    for (auto _ : state) temp.store().Save("gold", i++);
    ReportHeap(state, temp);
}
BENCHMARK(BM_SaveStoreDurableWrite);

void BM_BareSqliteDurableWrite(benchmark::State& state) {
    BareStore bare("bare_durable_write");
    int i = 0;
    for (auto _ : state) bare.Put("gold", i++);
    ReportHeap(state, bare);
}
BENCHMARK(BM_BareSqliteDurableWrite);

// A save of the value the key holds (a hit on a member whose flags are already
// clear): the store compares and writes nothing.
void BM_SaveStoreUnchangedSave(benchmark::State& state) {
    TempStore temp("unchanged");
    // Primes the key, so even the first timed save finds an equal value.
    temp.store().Save("gold", 1234);
    for (auto _ : state) temp.store().Save("gold", 1234);
    ReportHeap(state, temp);
}
BENCHMARK(BM_SaveStoreUnchangedSave);

void BM_BareSqliteUnchangedSave(benchmark::State& state) {
    BareStore bare("bare_unchanged");
    bare.Put("gold", 1234);
    // REPLACE deletes the old row and inserts a new one even when the value is equal, so each pass
    // still pays for a synced commit.
    for (auto _ : state) bare.Put("gold", 1234);
    ReportHeap(state, bare);
}
BENCHMARK(BM_BareSqliteUnchangedSave);

// A frame whose two saves change nothing, as the main loop wraps it.
void BM_SaveStoreIdleFrame(benchmark::State& state) {
    TempStore temp("idle_frame");
    temp.store().Save("ACH_ON_A_ROLL", false);
    temp.store().Save("ACH_UNTOUCHABLE", false);
    for (auto _ : state) {
        temp.store().BeginBatch();
        temp.store().Save("ACH_ON_A_ROLL", false);
        temp.store().Save("ACH_UNTOUCHABLE", false);
        temp.store().CommitBatch();
    }
    ReportHeap(state, temp);
}
BENCHMARK(BM_SaveStoreIdleFrame);

void BM_BareSqliteIdleFrame(benchmark::State& state) {
    BareStore bare("bare_idle_frame");
    // Needs no priming: both rows are rewritten in each frame anyway, under a single commit.
    for (auto _ : state) {
        bare.Exec("BEGIN");
        bare.Put("ACH_ON_A_ROLL", 0);
        bare.Put("ACH_UNTOUCHABLE", 0);
        bare.Exec("COMMIT");
    }
    ReportHeap(state, bare);
}
BENCHMARK(BM_BareSqliteIdleFrame);

// The battle's running bookkeeping: a changed value committed without a sync.
void BM_SaveStoreLazyWrite(benchmark::State& state) {
    TempStore temp("lazy_write");
    // Declared after the store, so it ends before the store it refers to is destroyed.
    engine::SaveStore::LazySync lazy(temp.store());
    int i = 0;
    for (auto _ : state) temp.store().Save("BattleDataEnemiesKilled", i++);
    ReportHeap(state, temp);
}
BENCHMARK(BM_SaveStoreLazyWrite);

void BM_BareSqliteUnsyncedWrite(benchmark::State& state) {
    BareStore bare("bare_unsynced_write", "NORMAL");
    int i = 0;
    for (auto _ : state) bare.Put("BattleDataEnemiesKilled", i++);
    ReportHeap(state, bare);
}
BENCHMARK(BM_BareSqliteUnsyncedWrite);

void BM_SaveStoreRead(benchmark::State& state) {
    TempStore temp("read");
    temp.store().Save("gold", 1234);
    // Keeps the compiler from dropping a load whose result is otherwise unused.
    for (auto _ : state) benchmark::DoNotOptimize(temp.store().LoadInt("gold"));
    ReportHeap(state, temp);
}
BENCHMARK(BM_SaveStoreRead);

// A busy frame: twenty changed saves committed together.
void BM_SaveStoreBatchOf20Writes(benchmark::State& state) {
    TempStore temp("batch20");
    std::vector<std::string> keys;
    // Built ahead of the loop, so making the strings key0 to key19 isn't timed.
    for (int k = 0; k < 20; ++k) keys.push_back("key" + std::to_string(k));
    int i = 0;
    for (auto _ : state) {
        temp.store().BeginBatch();
        for (const auto& key : keys) temp.store().Save(key, i);
        temp.store().CommitBatch();
        ++i;
    }
    // Counts saves, not frames: 100 iterations report 2,000 items, giving a rate per save.
    state.SetItemsProcessed(state.iterations() * 20);
    ReportHeap(state, temp);
}
BENCHMARK(BM_SaveStoreBatchOf20Writes);

void BM_BareSqliteBatchOf20Writes(benchmark::State& state) {
    BareStore bare("bare_batch20");
    std::vector<std::string> keys;
    for (int k = 0; k < 20; ++k) keys.push_back("key" + std::to_string(k));
    int i = 0;
    for (auto _ : state) {
        bare.Exec("BEGIN");
        for (const auto& key : keys) bare.Put(key, i);
        bare.Exec("COMMIT");
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * 20);
    ReportHeap(state, bare);
}
BENCHMARK(BM_BareSqliteBatchOf20Writes);

}  // namespace
