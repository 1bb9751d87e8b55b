#pragma once
#include <chrono>
#include <filesystem>
#include <functional>

#include "engine/save_store.h"

namespace testing_support {

// Forks `child`, which gets a pipe to write one byte to once it is ready and
// must never return; waits for that byte, lets it run on for `delay`, kills it
// with SIGKILL and reaps it. Fails the test when the child never got ready or
// ended some other way.
void ForkAndKill(std::chrono::microseconds delay, const std::function<void(int readyFd)>& child);

// A crash test for one game action's saves: a forked child opens the store at
// `path` as the default store and runs `cycle` over and over (each cycle should
// put the store through the states the action moves between); the parent kills
// it with SIGKILL after a random delay, reopens the store and hands it to
// `check`. `rounds` times.
void KillAtRandomMoments(const std::filesystem::path& path, int rounds,
                         const std::function<void()>& cycle,
                         const std::function<void(engine::SaveStore&)>& check);

}  // namespace testing_support
