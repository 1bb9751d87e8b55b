// A store on a disk that fails (full, or a folder without write rights) never
// costs the player progress: at start the old store is read and left as it is,
// and during play a won battle goes on from memory and reaches the disk once
// writes work again. The notice tells of it once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/const_keys.h"
#include "core/enhancer_data.h"
#include "core/enum_names.h"
#include "core/level_manager.h"
#include "engine/game_object.h"
#include "engine/save_store.h"
#include "engine/scene_manager.h"
#include "engine/world.h"
#include "run/map_layout.h"
#include "run/map_save_data.h"
#include "run/map_save_load_manager.h"
#include "scenes/map_kit.h"
#include "support/app_fixture.h"
#include "support/faulty_disk.h"
#include "support/object_lookup.h"
#include "tools/autoplay/autoplayer.h"
#include "ui/save_notice.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveStore;
using testing_support::Centre;
using testing_support::FaultyDisk;

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct StartFault {
    const char* name;
    void (*fail)(FaultyDisk&);
};

void PrintTo(const StartFault& fault, std::ostream* os) {
    *os << fault.name;
}

class StoreFaultAtStart : public testing_support::AppFixture,
                          public ::testing::WithParamInterface<StartFault> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RegisterGameScenes();
    }
    void TearDown() override {
        SaveStore::SetDefault(&store());
        troubled_.reset();
        AppFixture::TearDown();
    }
    void PressAndLoad(const char* button, const char* scene) {
        engine::GameObject* g = engine::World::Instance().Find(button);
        ASSERT_NE(g, nullptr) << button << " is not on screen";
        Click(Centre(*g));
        for (int i = 0; i < 300 && LevelManager::Instance->isLoading; ++i) RunFrames(1);
        ASSERT_EQ(map_kit::ActiveScene(), scene);
        RunFrames(2);
    }

    testing_support::TempDir dir_;
    std::unique_ptr<SaveStore> troubled_;
};

TEST_P(StoreFaultAtStart, TheOldStoreStaysInPlaceReadableWithItsContinue) {
    const fs::path file = dir_.path() / "save.db";
    const nlohmann::json map = MapSaveData::Of(map_rules::GenerateMap(), 1, 0).ToJson();
    {
        SaveStore seed(file);
        map_kit::SaveFreshRun(seed);
        seed.Save(ConstKeys::HAS_TUTORIAL_SHOWN, true);
        seed.Save(ConstKeys::CURRENT_BATTLE_STATUS, true);
        seed.Save(ConstKeys::COINS, 37);
        seed.Save(ConstKeys::COLLECTION_CARDS, engine::StringList{"strike", "feint"});
        seed.SaveJson(ConstKeys::MAP_SAVE_DATA, map);
    }
    const std::string storeBytes = ReadBytes(file);
    const std::string walBytes = ReadBytes(file.string() + "-wal");

    FaultyDisk disk;
    GetParam().fail(disk);
    troubled_ = std::make_unique<SaveStore>(file);
    EXPECT_FALSE(troubled_->SetAsidePath());
    SaveStore::SetDefault(troubled_.get());
    LoadScene("Title");
    RunFrames(2);
    PressAndLoad("ContinueButton", "Map");
    if (HasFatalFailure()) return;

    // The run as it was: its map, its coins, its collection.
    ASSERT_NE(MapSaveLoadManager::Instance, nullptr);
    EXPECT_EQ(MapSaveLoadManager::Instance->Record().ToJson()["layers"], map["layers"]);
    EXPECT_EQ(SaveStore::Default().LoadInt(ConstKeys::COINS), 37);
    EXPECT_EQ(SaveStore::Default().LoadStringList(ConstKeys::COLLECTION_CARDS).size(), 2u);
    SaveStore::Default().Save(ConstKeys::COINS, 38);  // the game goes on saving, in memory
    RunFrames(2);
    EXPECT_EQ(SaveStore::Default().LoadInt(ConstKeys::COINS), 38);

    ASSERT_NE(SaveNotice::Instance, nullptr);
    EXPECT_TRUE(SaveNotice::Instance->IsShowing());
    SaveNotice::Instance->Dismiss();
    LoadScene("Title");
    RunFrames(2);
    EXPECT_FALSE(SaveNotice::Instance->IsShowing());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Save store"), 1);

    SaveStore::SetDefault(&store());
    troubled_.reset();
    EXPECT_EQ(ReadBytes(file), storeBytes);
    EXPECT_EQ(ReadBytes(file.string() + "-wal"), walBytes);
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
            << entry.path();
}

const StartFault kStartFaults[] = {
    {"FullDisk", [](FaultyDisk& d) { d.FailWritesAfter(0); }},
    {"ReadOnlyFolder", [](FaultyDisk& d) { d.SetReadOnlyFolder(true); }},
};

INSTANTIATE_TEST_SUITE_P(Each, StoreFaultAtStart, ::testing::ValuesIn(kStartFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The boss won while the disk is full: the game returns to the map from memory,
// and the next battle once the disk has room writes both wins.
TEST(StoreFaultInPlay, ABossWonOnAFullDiskReturnsToTheMapAndReachesTheDiskLater) {
    testing_support::TempDir dir;
    FaultyDisk disk;
    autoplay::AutoplayConfig config;
    config.saveDir = dir.path();
    config.seed = 1;
    config.kind = "BossBattle";
    for (size_t k = 0; k < EnumNames<EnhancerData::EnhancerItem>::Get().size(); ++k)
        config.enhancers.push_back(static_cast<int>(k));
    autoplay::Autoplayer player(config);
    // Read past the game's store, which would log its read-only copy as trouble.
    auto onDisk = [&] {
        sqlite3* db = nullptr;
        int wins = -1;
        if (sqlite3_open_v2(player.storePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            const std::string sql = std::string("SELECT value FROM kv WHERE key = '") +
                                    ConstKeys::BATTLE_BOSS_FINISHED + "'";
            sqlite3_exec(
                db, sql.c_str(),
                [](void* out, int, char** values, char**) {
                    *static_cast<int*>(out) = values[0] ? std::atoi(values[0]) : -1;
                    return 0;
                },
                &wins, nullptr);
        }
        sqlite3_close(db);
        return wins;
    };

    ASSERT_EQ(player.PlayBattle().outcome, autoplay::Outcome::Victory);
    ASSERT_TRUE(player.faults().empty()) << player.faults().front();
    ASSERT_EQ(onDisk(), 1);

    disk.FailWritesAfter(0);
    EXPECT_EQ(player.PlayBattle().outcome, autoplay::Outcome::Victory);
    EXPECT_EQ(engine::SceneManager::Instance().ActiveSceneName(), "Map");
    EXPECT_GT(disk.refusedWrites(), 0);
    // The one fault is the store's one error; the victory came back to the map.
    ASSERT_EQ(player.faults().size(), 1u) << player.faults().back();
    EXPECT_NE(player.faults()[0].find("Save store"), std::string::npos) << player.faults()[0];
    ASSERT_NE(SaveNotice::Instance, nullptr);
    EXPECT_TRUE(SaveNotice::Instance->IsShowing());
    EXPECT_EQ(SaveStore::Default().LoadInt(ConstKeys::BATTLE_BOSS_FINISHED), 2);
    EXPECT_EQ(onDisk(), 1);

    disk.Heal();
    EXPECT_EQ(player.PlayBattle().outcome, autoplay::Outcome::Victory);
    EXPECT_EQ(onDisk(), 3);
    EXPECT_EQ(player.faults().size(), 1u) << player.faults().back();
}

}  // namespace
