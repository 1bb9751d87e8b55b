#include "support/kill_loop.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

namespace testing_support {

namespace {

[[noreturn]] void RunChild(const std::filesystem::path& path, const std::function<void()>& cycle,
                           int readyFd) {
    engine::SaveStore store(path);
    if (store.SetAsidePath()) _exit(2);
    engine::SaveStore::SetDefault(&store);
    for (long i = 0; i < 1'000'000; ++i) {
        cycle();
        if (i == 0) {
            const char ready = 1;
            if (write(readyFd, &ready, 1) != 1) _exit(3);
        }
    }
    _exit(4);
}

}  // namespace

void KillAtRandomMoments(const std::filesystem::path& path, int rounds,
                         const std::function<void()>& cycle,
                         const std::function<void(engine::SaveStore&)>& check) {
    std::mt19937 rng(std::random_device{}());
    std::filesystem::create_directories(path.parent_path());
    for (int round = 0; round < rounds; ++round) {
        const auto delay = std::chrono::microseconds(rng() % 20'000);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " +
                     std::to_string(delay.count()) + " µs");
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(ready[0]);
            RunChild(path, cycle, ready[1]);
        }
        close(ready[1]);
        pollfd wait{ready[0], POLLIN, 0};
        const bool started = poll(&wait, 1, 10000) == 1;
        close(ready[0]);
        if (started) std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the child never finished its first cycle (status " << status
                             << ")";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        engine::SaveStore store(path);
        ASSERT_FALSE(store.SetAsidePath()) << "the store was damaged";
        check(store);
        if (::testing::Test::HasFailure()) break;
    }
}

}  // namespace testing_support
