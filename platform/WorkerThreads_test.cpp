// Helper threads: a start the system refuses leaves the work to the threads
// that started, every started thread is joined on every way out, and what a
// thread throws reaches the caller.
#include "platform/WorkerThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/Fakes.h"

namespace platform {
namespace {

// Four threads asked for, the k-th start refused: those before it run, once
// each, and no start is tried after it.
TEST(WorkerThreads, ARefusedStartLeavesTheThreadsBeforeIt) {
    constexpr std::size_t kAsked = 4;
    const struct {
        const char* name;
        std::optional<std::size_t> refused;
        std::size_t started;
    } rows[] = {
        {"first refused", 1, 0},
        {"second refused", 2, 1},
        {"last refused", 4, 3},
        {"none refused", std::nullopt, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<RefusedThreadStart> refuse;
        if (row.refused) refuse.emplace(*row.refused);
        std::vector<std::atomic<int>> runs(kAsked);
        {
            WorkerThreads threads(kAsked, [&](std::size_t i) { runs[i].fetch_add(1); });
            EXPECT_EQ(threads.Started(), row.started);
            threads.Join();
        }
        for (std::size_t i = 0; i < kAsked; ++i) EXPECT_EQ(runs[i].load(), i < row.started ? 1 : 0) << i;
        if (refuse) {
            EXPECT_EQ(refuse->Tried(), *row.refused);
        }
    }
}

// The threads are joined when the object goes, thrown out of or not, and
// Join passes on the first failure by thread number, once.
TEST(WorkerThreads, EveryStartedThreadIsJoinedOnEveryWayOut) {
    std::atomic<int> finished{0};
    const auto slow = [&](std::size_t) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        finished.fetch_add(1);
    };
    {
        WorkerThreads threads(3, slow);
    }
    EXPECT_EQ(finished.load(), 3);
    try {
        WorkerThreads threads(3, slow);
        throw std::runtime_error("호출한 쪽의 실패");
    } catch (const std::runtime_error&) {
        EXPECT_EQ(finished.load(), 6);
    }

    WorkerThreads failing(3, [](std::size_t i) {
        if (i > 0) throw std::runtime_error("스레드 " + std::to_string(i));
    });
    try {
        failing.Join();
        ADD_FAILURE() << "no failure passed on";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "스레드 1");
    }
    EXPECT_NO_THROW(failing.Join());
}

// A start hook that fails otherwise than the system would, after some
// threads have started: the failure reaches the caller, and only once every
// thread started is joined (one still joinable would end the program).
TEST(WorkerThreads, AnyOtherFailureOfAStartJoinsWhatStarted) {
    for (const std::size_t fails_at : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
        SCOPED_TRACE(fails_at);
        std::atomic<std::size_t> tried{0};
        const ThreadStartHookScope hook([&] {
            if (tried.fetch_add(1) == fails_at) throw std::runtime_error("시작 훅의 실패");
        });
        std::atomic<int> finished{0};
        try {
            WorkerThreads threads(5, [&](std::size_t) {
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
                finished.fetch_add(1);
            });
            ADD_FAILURE() << "the hook's failure was not passed on";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "시작 훅의 실패");
        }
        EXPECT_EQ(finished.load(), static_cast<int>(fails_at));
        EXPECT_EQ(tried.load(), fails_at + 1);
    }
}

// The scope puts back the hook it found, and only a refused start is lost.
TEST(WorkerThreads, TheStartHookIsScoped) {
    std::atomic<int> runs{0};
    {
        const RefusedThreadStart outer(3);
        {
            const RefusedThreadStart inner(1);
            WorkerThreads none(2, [&](std::size_t) { runs.fetch_add(1); });
            EXPECT_EQ(none.Started(), 0u);
            EXPECT_EQ(outer.Tried(), 0u);
        }
        WorkerThreads two(5, [&](std::size_t) { runs.fetch_add(1); });
        EXPECT_EQ(two.Started(), 2u);
        EXPECT_EQ(outer.Tried(), 3u);
    }
    WorkerThreads all(2, [&](std::size_t) { runs.fetch_add(1); });
    EXPECT_EQ(all.Started(), 2u);
    all.Join();
    EXPECT_EQ(runs.load(), 4);
}

}  // namespace
}  // namespace platform
