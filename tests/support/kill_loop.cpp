/*
 * Runs store actions in a forked child, kills it with SIGKILL and checks what the store holds
 * afterwards. ForkAndKill does the killing for both round loops, which then stop or go on
 * according to the test's failure state. For a single action, ActAndUndoUntilKilled notes the two
 * permitted states as JSON before it reports ready, and StoreIsBeforeOrAfter later compares the
 * reopened store with them. Both must be given the same folder, with the store in it as save.db.
 */
#include "support/kill_loop.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

namespace testing_support {

void ForkAndKill(std::chrono::microseconds delay, const std::function<void(int readyFd)>& child) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        close(ready[0]);
        child(ready[1]);
        _exit(4);  // a child that returns is a broken test
    }
    // With the parent's write end closed, a child that dies early hangs up the pipe and poll
    // returns at once instead of after 20 seconds. That counts as started, and the exit status
    // below then fails the test: _exit(3) shows as status 768, which is 3 * 256.
    close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    const bool started = poll(&wait, 1, 20000) == 1;
    close(ready[0]);
    if (started) std::this_thread::sleep_for(delay);
    // Sent even when the child never got ready, so that waitpid cannot hang. A child that has
    // already ended keeps its pid until it is reaped, so the signal hits no other process.
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(started) << "the child never got ready (status " << status << ")";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
}

void KillInRounds(
    const std::filesystem::path& root, std::vector<int> delaysMs,
    const std::function<void(const std::filesystem::path& dir, int round, int readyFd)>& child,
    const std::function<void(const std::filesystem::path& dir)>& check) {
    std::mt19937 rng(std::random_device{}());
    std::shuffle(delaysMs.begin(), delaysMs.end(), rng);
    for (std::size_t round = 0; round < delaysMs.size(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", kill after " +
                     std::to_string(delaysMs[round]) + " ms");
        const std::filesystem::path dir = root / ("kill" + std::to_string(round));
        std::filesystem::create_directories(dir);
        const int r = static_cast<int>(round);
        // A delay of 5 ms becomes 5000 to 5999 µs, so that rounds with equal delays still stop at
        // different points.
        ForkAndKill(
            std::chrono::milliseconds(delaysMs[round]) + std::chrono::microseconds(rng() % 1000),
            [&](int readyFd) { child(dir, r, readyFd); });
        if (::testing::Test::HasFatalFailure()) return;
        check(dir);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

void KillAtRandomMoments(const std::filesystem::path& path, int rounds,
                         const std::function<void()>& cycle,
                         const std::function<void(engine::SaveStore&)>& check) {
    std::mt19937 rng(std::random_device{}());
    std::filesystem::create_directories(path.parent_path());
    for (int round = 0; round < rounds; ++round) {
        const auto delay = std::chrono::microseconds(rng() % 20'000);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " +
                     std::to_string(delay.count()) + " µs");
        ForkAndKill(delay, [&](int readyFd) {
            // Opened after the fork, because an SQLite connection must not be carried into a child
            // process.
            engine::SaveStore store(path);
            if (store.SetAsidePath()) _exit(2);
            engine::SaveStore::SetDefault(&store);
            for (long i = 0; i < 1'000'000; ++i) {
                cycle();
                const char ready = 1;
                // Ready is reported after the first full cycle, so the kill finds a store that has
                // been through all its states once.
                if (i == 0 && write(readyFd, &ready, 1) != 1) _exit(3);
            }
        });
        if (::testing::Test::HasFatalFailure()) return;

        engine::SaveStore store(path);
        ASSERT_FALSE(store.SetAsidePath()) << "the store was damaged";
        check(store);
        // Stops at a non-fatal failure too, unlike KillInRounds: the rounds here share one store,
        // and each starts from what the last one left.
        if (::testing::Test::HasFailure()) return;
    }
}

void WriteSnapshot(const std::filesystem::path& file, const StoreSnapshot& snapshot) {
    // The temporary stream is closed at the end of this statement, so the whole text has been
    // handed to the system before the caller goes on.
    std::ofstream(file) << nlohmann::json(snapshot).dump();
}

::testing::AssertionResult IsBeforeOrAfter(const StoreSnapshot& now, const StoreSnapshot& before,
                                           const StoreSnapshot& after) {
    // Compares whole snapshots, row order included. The list below can come out empty on a
    // failure: with a=1, b=1 before and a=2, b=2 after, a store holding a=1, b=2 matches neither,
    // yet each of its rows belongs to one of them.
    if (now == before || now == after) return ::testing::AssertionSuccess();
    std::string differs;
    for (const auto& row : now)
        if (std::find(before.begin(), before.end(), row) == before.end() &&
            std::find(after.begin(), after.end(), row) == after.end())
            differs += row.first + " = " + row.second + "\n";
    return ::testing::AssertionFailure() << "neither the state before nor after:\n" << differs;
}

StoreSnapshot ReadSnapshot(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in).get<StoreSnapshot>();
}

void ActAndUndoUntilKilled(engine::SaveStore& store, const std::filesystem::path& notes,
                           int readyFd, const std::function<void()>& act,
                           const std::function<void()>& undo) {
    if (store.BatchOpen()) _exit(3);  // a frame's batch would hold the writes back
    const StoreSnapshot before = store.Snapshot();
    act();
    const StoreSnapshot after = store.Snapshot();
    if (after == before) _exit(4);
    undo();
    if (store.Snapshot() != before) {
        WriteSnapshot(notes / "given_back.json", store.Snapshot());
        _exit(5);
    }
    // Both notes must be complete before the ready byte, since the kill may follow at any moment
    // after it.
    WriteSnapshot(notes / "before.json", before);
    WriteSnapshot(notes / "after.json", after);
    const char ready = 1;
    if (write(readyFd, &ready, 1) != 1) _exit(6);
    for (int i = 0; i < 1'000'000; ++i) {
        act();
        undo();
    }
    _exit(7);
}

::testing::AssertionResult StoreIsBeforeOrAfter(const std::filesystem::path& dir,
                                                StoreSnapshot* now) {
    const StoreSnapshot before = ReadSnapshot(dir / "before.json");
    const StoreSnapshot after = ReadSnapshot(dir / "after.json");
    engine::SaveStore store(dir / "save.db");
    if (store.SetAsidePath()) return ::testing::AssertionFailure() << "the store was set aside";
    StoreSnapshot found = store.Snapshot();
    auto result = IsBeforeOrAfter(found, before, after);
    // Moved out after the comparison, and on a mismatch as well; a store that was set aside leaves
    // `now` untouched.
    if (now) *now = std::move(found);
    return result;
}

}  // namespace testing_support
