#include "components/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(Threads, AStartedThreadRunsItsFunctionAndIsJoinedByItsOwner) {
    std::atomic<int> ran{0};
    {
        Thread thread;
        EXPECT_FALSE(thread.running());
        ASSERT_TRUE(thread.start([&] {
            std::this_thread::sleep_for(20ms);
            ++ran;
        }));
        EXPECT_TRUE(thread.running());
        EXPECT_FALSE(thread.start([&] { ran += 10; })) << "one function at a time";
    } // joined here
    EXPECT_EQ(ran.load(), 1);
}

TEST(Threads, ARefusedStartRunsNothingAndTheNextStartsAgain) {
    bool refuse = true;
    setThreadStartRefusal([&] { return refuse; });
    std::atomic<int> ran{0};
    Thread thread;
    EXPECT_FALSE(thread.start([&] { ++ran; }));
    EXPECT_FALSE(thread.running());
    refuse = false;
    EXPECT_TRUE(thread.start([&] { ++ran; }));
    setThreadStartRefusal({});
    thread.join();
    EXPECT_EQ(ran.load(), 1);
}

TEST(Threads, NotifyAllWakesEveryWaiterAndAWaitWithoutOneEndsInTime) {
    Mutex mutex;
    Condition condition;
    bool go = false;
    int waiting = 0;
    std::atomic<int> woken{0};
    std::vector<Thread> waiters(3);
    for (Thread& waiter : waiters)
        ASSERT_TRUE(waiter.start([&] {
            MutexLock lock(mutex);
            ++waiting;
            while (!go)
                condition.waitFor(lock, 5000ms);
            ++woken;
        }));
    for (;;) {
        MutexLock lock(mutex);
        if (waiting == 3)
            break;
        condition.waitFor(lock, 1ms);
    }
    const auto start = std::chrono::steady_clock::now();
    {
        MutexLock lock(mutex);
        go = true;
        condition.notifyAll();
    }
    for (Thread& waiter : waiters)
        waiter.join();
    EXPECT_EQ(woken.load(), 3);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2000ms) << "woken, not timed out";

    MutexLock lock(mutex);
    EXPECT_FALSE(condition.waitFor(lock, 30ms));
}

} // namespace
