#pragma once
#include <filesystem>
#include <functional>

#include "engine/save_store.h"

namespace testing_support {

// A crash test for one game action's saves: a forked child opens the store at
// `path` as the default store and runs `cycle` over and over (each cycle should
// put the store through the states the action moves between); the parent kills
// it with SIGKILL after a random delay, reopens the store and hands it to
// `check`. `rounds` times. The child never returns into the test.
void KillAtRandomMoments(const std::filesystem::path& path, int rounds,
                         const std::function<void()>& cycle,
                         const std::function<void(engine::SaveStore&)>& check);

}  // namespace testing_support
