#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/save_store.h"

namespace {

namespace fs = std::filesystem;

// A store on a real file in a folder of its own, removed afterwards.
class TempStore {
  public:
    explicit TempStore(const std::string& name)
        : dir_(fs::temp_directory_path() /
               ("save_store_bench-" + std::to_string(getpid()) + "-" + name)) {
        fs::remove_all(dir_);
        store_ = std::make_unique<engine::SaveStore>(dir_ / "save.db");
    }
    ~TempStore() {
        store_.reset();
        fs::remove_all(dir_);
    }
    engine::SaveStore& store() { return *store_; }

  private:
    fs::path dir_;
    std::unique_ptr<engine::SaveStore> store_;
};

// One save outside a batch: its own transaction, synced to disk.
void BM_SaveStoreDurableWrite(benchmark::State& state) {
    TempStore temp("durable_write");
    int i = 0;
    for (auto _ : state) temp.store().Save("gold", i++);
}
BENCHMARK(BM_SaveStoreDurableWrite);

void BM_SaveStoreRead(benchmark::State& state) {
    TempStore temp("read");
    temp.store().Save("gold", 1234);
    for (auto _ : state) benchmark::DoNotOptimize(temp.store().LoadInt("gold"));
}
BENCHMARK(BM_SaveStoreRead);

// A busy frame: twenty saves committed together.
void BM_SaveStoreBatchOf20Writes(benchmark::State& state) {
    TempStore temp("batch20");
    std::vector<std::string> keys;
    for (int k = 0; k < 20; ++k) keys.push_back("key" + std::to_string(k));
    int i = 0;
    for (auto _ : state) {
        temp.store().BeginBatch();
        for (const auto& key : keys) temp.store().Save(key, i);
        temp.store().CommitBatch();
        ++i;
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_SaveStoreBatchOf20Writes);

}  // namespace
