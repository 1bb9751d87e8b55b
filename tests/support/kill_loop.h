#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/save_store.h"

namespace testing_support {

// Forks `child`, which gets a pipe to write one byte to once it is ready and
// must never return; waits for that byte, lets it run on for `delay`, kills it
// with SIGKILL and reaps it. Fails the test when the child never got ready or
// ended some other way.
void ForkAndKill(std::chrono::microseconds delay, const std::function<void(int readyFd)>& child);

// One round per delay, in a random order, each in a fresh folder under
// `root`: `child(dir, round, readyFd)` runs there (as ForkAndKill's child) and is
// killed that many milliseconds (and up to one more) after it got ready; then
// `check(dir)` looks at what it left. Stops at the first fatal failure.
void KillInRounds(
    const std::filesystem::path& root, std::vector<int> delaysMs,
    const std::function<void(const std::filesystem::path& dir, int round, int readyFd)>& child,
    const std::function<void(const std::filesystem::path& dir)>& check);

// A crash test for one game action's saves: a forked child opens the store at
// `path` as the default store and runs `cycle` over and over (each cycle should
// put the store through the states the action moves between); the parent kills
// it with SIGKILL after a random delay, reopens the store and hands it to
// `check`. `rounds` times.
void KillAtRandomMoments(const std::filesystem::path& path, int rounds,
                         const std::function<void()>& cycle,
                         const std::function<void(engine::SaveStore&)>& check);

// A store's snapshot kept in a file, so a forked child can hand the parent the
// states it moves between.
using StoreSnapshot = std::vector<std::pair<std::string, std::string>>;
void WriteSnapshot(const std::filesystem::path& file, const StoreSnapshot& snapshot);
StoreSnapshot ReadSnapshot(const std::filesystem::path& file);
// The store found after a kill: exactly the state before the action or after
// it; otherwise the rows that belong to neither.
::testing::AssertionResult IsBeforeOrAfter(const StoreSnapshot& now, const StoreSnapshot& before,
                                           const StoreSnapshot& after);

// The child's side of one action's crash test, outside any frame: `act` once
// and `undo` once (each must move the store between the same two states), the
// two states noted in `notes`, the parent told it is ready, then act and undo
// over and over until killed. A step that fails ends the child with its own
// exit code (a store left other than before by `undo` is noted too).
[[noreturn]] void ActAndUndoUntilKilled(engine::SaveStore& store,
                                        const std::filesystem::path& notes, int readyFd,
                                        const std::function<void()>& act,
                                        const std::function<void()>& undo);
// The parent's side: the store the child left in `dir` is exactly one of the
// two states it noted; `now` receives what it holds.
::testing::AssertionResult StoreIsBeforeOrAfter(const std::filesystem::path& dir,
                                                StoreSnapshot* now = nullptr);

}  // namespace testing_support
