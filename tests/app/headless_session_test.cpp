// The session tests, tools and benchmarks run the game in.
#include "app/headless_session.h"

#include <gtest/gtest.h>

#include "core/game_instance.h"
#include "engine/headless/audio_recorder.h"
#include "engine/headless/haptics_recorder.h"
#include "support/app_fixture.h"
#include "support/content_holder.h"

namespace {

// A content holder that never awoke never clears the instance itself; the
// next session in the same process must not meet the freed one.
TEST(HeadlessSession, EndingItLeavesNoContentFromTheSessionBefore) {
    testing_support::TempDir dir;
    engine::SaveStore store(dir.path() / "save.db");
    engine::AudioRecorder audio;
    engine::HapticsRecorder haptics;
    BeginHeadlessSession(store, audio, haptics);
    GameInstance& content = testing_support::InertContent();
    ASSERT_EQ(GameInstance::Instance, &content);
    EXPECT_TRUE(engine::SaveStore::HasDefault());
    EndHeadlessSession();
    EXPECT_EQ(GameInstance::Instance, nullptr);
    EXPECT_FALSE(engine::SaveStore::HasDefault());
}

}  // namespace
