#include "scanner/InOrderWorkers.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "components/Threads.h"
#include "scanner/ScanThreads.h"

namespace {

using namespace std::chrono_literals;

struct Job {
    int number = 0;
    std::string result;
    int timesWorked = 0;
};

// Takes every item in flight, oldest first, waiting as long as each needs.
std::vector<Job> takeAll(InOrderWorkers<Job>& workers) {
    std::vector<Job> taken;
    while (!workers.empty())
        if (auto job = workers.takeOldest(10ms))
            taken.push_back(std::move(*job));
    return taken;
}

TEST(InOrderWorkersTest, ItemsComeBackInQueueOrderWhateverOrderTheyAreDoneIn) {
    constexpr int count = 6;
    std::atomic<int> othersDone{0};
    Mutex orderMutex;
    std::vector<int> doneOrder;
    InOrderWorkers<Job> workers(3, count, [&](Job& job, unsigned, const std::atomic<bool>&) {
        // The first item is done only after all the others.
        while (job.number == 0 && othersDone.load() < count - 1)
            std::this_thread::yield();
        job.result = "done " + std::to_string(job.number);
        const MutexLock lock(orderMutex);
        doneOrder.push_back(job.number);
        if (job.number != 0)
            ++othersDone;
    });
    for (int number = 0; number < count; ++number)
        workers.push({number, "", 0});
    EXPECT_TRUE(workers.full());

    const std::vector<Job> taken = takeAll(workers);
    ASSERT_EQ(taken.size(), static_cast<std::size_t>(count));
    for (int number = 0; number < count; ++number) {
        EXPECT_EQ(taken[number].number, number);
        EXPECT_EQ(taken[number].result, "done " + std::to_string(number));
    }
    EXPECT_EQ(doneOrder.back(), 0);
}

TEST(InOrderWorkersTest, ItemsThatNeedNoWorkKeepTheirPlaceUntouched) {
    InOrderWorkers<Job> workers(2, 4, [](Job& job, unsigned, const std::atomic<bool>&) { job.result = "worked"; });
    for (int round = 0; round < 3; ++round) {
        for (int number = 0; number < 4; ++number)
            workers.push({number, "as queued", 0}, number % 2 == 0);
        const std::vector<Job> taken = takeAll(workers);
        ASSERT_EQ(taken.size(), 4u);
        for (int number = 0; number < 4; ++number) {
            EXPECT_EQ(taken[number].number, number);
            EXPECT_EQ(taken[number].result, number % 2 == 0 ? "worked" : "as queued");
        }
    }
}

TEST(InOrderWorkersTest, AnOwnerThatTakesAsItQueuesGetsEveryItemOnceInOrderWorkedOnceWhenItNeedsWork) {
    // As the walk uses it: queue, and take the oldest whenever the ring is full; slots
    // come round again and again while workers still lag behind items done at push().
    InOrderWorkers<Job> workers(3, 5, [](Job& job, unsigned, const std::atomic<bool>&) {
        ++job.timesWorked;
        if (job.number % 7 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    });
    std::vector<Job> taken;
    for (int number = 0; number < 3000; ++number) {
        workers.push({number, "", 0}, number % 3 != 0);
        while (workers.full())
            if (auto job = workers.takeOldest(10ms))
                taken.push_back(std::move(*job));
    }
    for (Job& job : takeAll(workers))
        taken.push_back(std::move(job));
    ASSERT_EQ(taken.size(), 3000u);
    for (int number = 0; number < 3000; ++number) {
        ASSERT_EQ(taken[number].number, number);
        ASSERT_EQ(taken[number].timesWorked, number % 3 != 0 ? 1 : 0) << number;
    }
}

TEST(InOrderWorkersTest, AfterAWholeRingOfItemsThatNeedNoWorkTheNextIsWorkedExactlyOnce) {
    // The workers park while the ring comes round with items done at push(); woken for
    // the next item, one of them still claims the old sequence numbers of its slot.
    InOrderWorkers<Job> workers(2, 4, [](Job& job, unsigned, const std::atomic<bool>&) {
        ++job.timesWorked;
        std::this_thread::sleep_for(5ms); // long enough for the other worker to look at the slot
    });
    for (int round = 0; round < 5; ++round) {
        std::this_thread::sleep_for(20ms); // both workers park
        for (int number = 0; number < 4; ++number)
            workers.push({number, "", 0}, false);
        for (int number = 0; number < 4; ++number)
            ASSERT_TRUE(workers.takeOldest(0ms).has_value());
        workers.push({4, "", 0});
        std::optional<Job> worked;
        while (!worked)
            worked = workers.takeOldest(10ms);
        EXPECT_EQ(worked->number, 4);
        EXPECT_EQ(worked->timesWorked, 1) << "round " << round;
    }
}

// Threads the system cannot start: the first workers run, and work goes on with them.
TEST(InOrderWorkersTest, WorkersThatCannotStartAreDoneWithoutAndTheRestDoTheWork) {
    for (const int startable : {0, 1, 2}) {
        int starts = 0;
        setThreadStartRefusal([&] { return starts++ >= startable; });
        std::atomic<int> done{0};
        {
            InOrderWorkers<Job> workers(3, 6, [&](Job& job, unsigned worker, const std::atomic<bool>&) {
                job.result = "worker " + std::to_string(worker);
                ++done;
            });
            setThreadStartRefusal({});
            ASSERT_EQ(workers.started(), static_cast<unsigned>(startable));
            if (startable == 0)
                continue; // the owner does the work itself (the walk does)
            for (int number = 0; number < 6; ++number)
                workers.push({number, "", 0}, number != 3);
            const std::vector<Job> taken = takeAll(workers);
            ASSERT_EQ(taken.size(), 6u);
            for (int number = 0; number < 6; ++number) {
                EXPECT_EQ(taken[number].number, number);
                if (number != 3) {
                    EXPECT_LT(taken[number].result, "worker " + std::to_string(startable)) << taken[number].result;
                }
            }
        }
        EXPECT_EQ(done.load(), startable == 0 ? 0 : 5);
    }
}

TEST(InOrderWorkersTest, AtMostCapacityInFlightAndNothingTakenBeforeItIsDone) {
    std::atomic<bool> release{false};
    InOrderWorkers<Job> workers(2, 3, [&](Job& job, unsigned, const std::atomic<bool>&) {
        while (!release.load())
            std::this_thread::yield();
        job.result = "done";
    });
    EXPECT_TRUE(workers.empty());
    EXPECT_FALSE(workers.takeOldest(0ms).has_value());
    workers.push({1, "", 0});
    workers.push({2, "", 0});
    EXPECT_FALSE(workers.full());
    workers.push({3, "", 0});
    EXPECT_TRUE(workers.full());
    EXPECT_FALSE(workers.takeOldest(20ms).has_value());
    EXPECT_TRUE(workers.full());

    release = true;
    std::optional<Job> first;
    while (!first)
        first = workers.takeOldest(10ms);
    EXPECT_EQ(first->number, 1);
    EXPECT_FALSE(workers.full());
    workers.push({4, "", 0});
    const std::vector<Job> rest = takeAll(workers);
    ASSERT_EQ(rest.size(), 3u);
    EXPECT_EQ(rest[0].number, 2);
    EXPECT_EQ(rest[2].number, 4);
}

TEST(InOrderWorkersTest, CancelReturnsWhenEveryWorkerHasEndedAndDropsWhatWasInFlight) {
    constexpr unsigned threads = 4;
    std::atomic<int> working{0};
    std::atomic<int> started{0};
    std::vector<int> workerSeen(threads, 0);
    InOrderWorkers<Job> workers(threads, 8, [&](Job&, unsigned worker, const std::atomic<bool>& cancelled) {
        ++working;
        ++started;
        ++workerSeen[worker];
        while (!cancelled.load())
            std::this_thread::yield();
        --working;
    });
    for (int number = 0; number < 8; ++number)
        workers.push({number, "", 0});
    while (started.load() < static_cast<int>(threads))
        std::this_thread::yield();

    workers.cancel();
    EXPECT_EQ(working.load(), 0);
    EXPECT_EQ(started.load(), static_cast<int>(threads)); // the items still queued never started
    for (const int seen : workerSeen)
        EXPECT_EQ(seen, 1);
    EXPECT_TRUE(workers.cancelled());
    EXPECT_TRUE(workers.empty());
    EXPECT_FALSE(workers.takeOldest(0ms).has_value());
}

TEST(ScanThreadCountTest, OnePerProcessorAtMostEightLoweredBySetting) {
    struct Case {
        unsigned processors;
        int setting;
        int threads;
    };
    for (const Case& c : {Case{1, 0, 1}, Case{0, 0, 1}, Case{4, 0, 4}, Case{15, 0, 8}, Case{15, 3, 3},
                          Case{2, 8, 2}, Case{15, 1, 1}, Case{15, 20, 8}, Case{15, -2, 8}}) {
        EXPECT_EQ(ScanThreadCount(c.processors, c.setting), c.threads)
            << c.processors << " processors, setting " << c.setting;
    }
}

} // namespace
