// Workers: the result or the error comes back as from std::async, destroying a worker waits for
// its thread, and the thread runs with every processor its creator may use.
#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>

#include "rtl/Worker.h"

// Starts workers on short functions and checks what reaches the creator: a value, an exception, or
// the effect of a finished thread. A worker without a function is not valid. The lifetime test
// counts completed runs, so a destructor or assignment that did not wait would show as a count
// that is too low.
TEST(Worker, DeliversTheResultOrTheError) {
    System::TWorker<std::string> empty;
    EXPECT_FALSE(empty.Valid());

    System::TWorker<std::string> worker([] { return std::string("decoded"); });
    ASSERT_TRUE(worker.Valid());
    // WaitFor returns false while the result is not ready, so this loop polls in steps of one
    // millisecond.
    while (!worker.WaitFor(std::chrono::milliseconds(1))) {
    }
    EXPECT_EQ(worker.Get(), "decoded");

    System::TWorker<int> failing([]() -> int { throw std::runtime_error("broken file"); });
    EXPECT_THROW(failing.Get(), std::runtime_error);
}

TEST(Worker, DestroyingOrReplacingAWorkerWaitsForItsThread) {
    std::atomic<int> finished{0};
    auto slow = [&finished] {
        // The pause makes it likely that the thread is still running when its worker is destroyed
        // or replaced.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++finished;
    };
    {
        System::TWorker<void> worker(slow);
    }
    EXPECT_EQ(finished.load(), 1);
    System::TWorker<void> worker(slow);
    // The first worker left the count at 1. It must be 2 right after this assignment, so the
    // replaced worker's thread has to finish first.
    worker = System::TWorker<void>([] {});
    EXPECT_EQ(finished.load(), 2);
    worker.Get();
}

TEST(Worker, StartedBesideItsCreatorItRunsWithEveryProcessorTheCreatorMayUse) {
    cpu_set_t creator;
    ASSERT_EQ(sched_getaffinity(0, sizeof creator, &creator), 0);
    System::TWorker<bool> worker(
        [&creator] {
            // The mask is read inside the worker because a pid of 0 means the calling thread. The
            // creator's mask is captured by reference and is declared before the worker, so it
            // outlives it.
            cpu_set_t own;
            return sched_getaffinity(0, sizeof own, &own) == 0 && CPU_EQUAL(&own, &creator);
        },
        System::TWorkerStart::BesideCreator);
    EXPECT_TRUE(worker.Get());
}
