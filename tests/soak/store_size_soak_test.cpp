// The store on disk stays small over long play: many battles in sessions that
// each end with the app's quit, the WAL beside the store looked at throughout.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "soak/soak_kit.h"
#include "support/app_fixture.h"
#include "tools/autoplay/autoplayer.h"

namespace {

namespace fs = std::filesystem;

// Two hundred battles; a battle costs some twenty times longer under the sanitizers.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSessions = 2;
constexpr int kBattlesPerSession = 5;
#else
constexpr int kSessions = 4;
constexpr int kBattlesPerSession = 50;
#endif

// The WAL is merged once it holds 64 pages of 4 KiB (each with its frame header).
constexpr std::uintmax_t kWalMergePoint = 32 + 64 * (4096 + 24);

std::uintmax_t SizeOf(const fs::path& p) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(p, ec);
    return ec ? 0 : size;
}

TEST(StoreSizeSoak, TheFilesStayWithinFourTimesTheStoreAfterEachSession) {
    testing_support::TempDir dir;
    const fs::path store = dir.path() / "save.db";
    for (int session = 0; session < kSessions; ++session) {
        SCOPED_TRACE("session " + std::to_string(session));
        {
            autoplay::AutoplayConfig config;
            config.saveDir = dir.path();
            config.seed = 100ull + static_cast<unsigned long long>(session) * kBattlesPerSession;
            autoplay::Autoplayer player(config);
            for (int i = 0; i < kBattlesPerSession; ++i) {
                player.PlayBattle();
                ASSERT_LE(SizeOf(store.string() + "-wal"), kWalMergePoint) << "battle " << i;
            }
            EXPECT_TRUE(player.faults().empty()) << soak_kit::Joined(player.faults());
        }
        const std::uintmax_t database = SizeOf(store);
        const std::uintmax_t files =
            database + SizeOf(store.string() + "-wal") + SizeOf(store.string() + "-shm");
        ASSERT_GT(database, 0u);
        EXPECT_LE(files, 4 * database) << "the store is " << database << " bytes";
    }
}

}  // namespace
