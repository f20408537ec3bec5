#pragma once
// Work done ahead by a few worker threads and handed back in the order it was queued.
// At most a fixed number of items are in flight; each is worked on in place by one
// worker, and the owner takes them back oldest first, so whatever the owner decides
// from them comes out as if it had done the work itself, one item after the other.
// One owner thread queues and takes; cancel() ends the workers and returns only when
// every one of them has ended. Workers the system cannot start are done without:
// started() tells how many run, and with none the owner must do the work itself.
//
// Handing items over costs no system call while both sides are busy: the ring is read
// and written through atomics, and a side that finds nothing to do yields for a short
// while before it parks on a condition. Parked workers are woken when
// enough items wait for them or when the owner is about to wait, the parked owner when
// its oldest item is done. (Under Wine every wake-up and every blocking wait is a round
// trip to the server, which a reader of small files would otherwise pay several times
// per file.)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "components/Threads.h"

template <typename Item>
class InOrderWorkers {
public:
    // Completes an item in place; must not throw. worker (0 .. threads - 1) names the
    // thread, for state of its own; once cancelled reads true the item will be dropped,
    // so long work should look at it now and then and give up.
    using Work = std::function<void(Item& item, unsigned worker, const std::atomic<bool>& cancelled)>;

    InOrderWorkers(unsigned threads, std::size_t capacity, Work work)
        : work_(std::move(work)), capacity_(capacity), ring_(std::make_unique<Slot[]>(capacity)) {
        threads_.reserve(threads);
        try {
            for (unsigned worker = 0; worker < threads; ++worker) {
                threads_.emplace_back();
                if (!threads_.back().start([this, worker] { run(worker); })) {
                    threads_.pop_back();
                    break;
                }
            }
        } catch (...) {
            cancel(); // the workers started so far end before the members they use
            throw;
        }
        wakeBatch_ = std::max<std::size_t>(1, threads_.size());
    }
    ~InOrderWorkers() { cancel(); }
    InOrderWorkers(const InOrderWorkers&) = delete;
    InOrderWorkers& operator=(const InOrderWorkers&) = delete;

    bool full() const { return next_.load() - oldest_.load() == capacity_; }
    bool empty() const { return next_.load() == oldest_.load(); }
    bool cancelled() const { return cancelled_.load(); }
    // The workers that run: the first ones asked for, up to the first that could not start.
    unsigned started() const { return static_cast<unsigned>(threads_.size()); }

    // Queues an item behind the others; one that needs no work is done as it stands.
    // Not when full() or cancelled().
    void push(Item item, bool needsWork = true) {
        const std::size_t sequence = next_.load();
        Slot& slot = slotOf(sequence);
        slot.item.emplace(std::move(item));
        slot.sequence.store(sequence);
        slot.state.store(needsWork ? State::Queued : State::Done);
        next_.store(sequence + 1);
        if (needsWork && next_.load() - dispatched_.load() >= wakeBatch_)
            wakeWorkers();
    }

    // The oldest item once its work is done, waiting for it at most timeout. Nothing
    // when it is not done by then, when nothing is in flight, or after cancel().
    std::optional<Item> takeOldest(std::chrono::milliseconds timeout) {
        if (empty())
            return std::nullopt;
        const std::size_t sequence = oldest_.load();
        Slot& slot = slotOf(sequence);
        if (slot.state.load() != State::Done)
            wakeWorkers();
        const bool done = waitUntil([&] { return cancelled_.load() || slot.state.load() == State::Done; },
                                    ownerParked_, ownerWake_, std::chrono::steady_clock::now() + timeout);
        if (!done || cancelled_.load())
            return std::nullopt;
        std::optional<Item> item = std::move(slot.item);
        slot.item.reset();
        slot.state.store(State::Free);
        oldest_.store(sequence + 1);
        return item;
    }

    // Ends the workers, each after the item it is working on, and drops every item in
    // flight. Returns when all workers have ended.
    void cancel() {
        cancelled_.store(true);
        {
            const MutexLock lock(parkMutex_);
            workerWake_.notifyAll();
        }
        for (Thread& thread : threads_)
            thread.join();
        for (std::size_t index = 0; index < capacity_; ++index) {
            ring_[index].item.reset();
            ring_[index].state.store(State::Free);
        }
        oldest_.store(next_.load());
        dispatched_.store(next_.load());
    }

private:
    enum class State { Free, Queued, Done };
    struct Slot {
        std::atomic<State> state{State::Free};
        std::atomic<std::size_t> sequence{0};
        std::optional<Item> item;
    };

    static constexpr std::chrono::microseconds yieldBeforeParking{50};
    // A parked side looks again after this long even when nobody woke it.
    static constexpr std::chrono::milliseconds parkStep{50};

    Slot& slotOf(std::size_t sequence) { return ring_[sequence % capacity_]; }

    // The next queued item for a worker, if any. An item done at push() is passed over;
    // so is a claim that lagged behind while its slot was taken back and queued again.
    Slot* claim() {
        for (;;) {
            std::size_t sequence = dispatched_.load();
            if (sequence >= next_.load())
                return nullptr;
            if (!dispatched_.compare_exchange_weak(sequence, sequence + 1))
                continue;
            Slot& slot = slotOf(sequence);
            if (slot.state.load() == State::Queued && slot.sequence.load() == sequence)
                return &slot;
        }
    }

    void run(unsigned worker) {
        for (;;) {
            Slot* slot = nullptr;
            waitUntil([&] { return cancelled_.load() || (slot = claim()) != nullptr; }, workersParked_, workerWake_,
                      std::nullopt);
            if (cancelled_.load())
                return;
            // The slot is this worker's until it is marked done: the owner takes back
            // only done items, and no other worker can claim the same sequence number.
            work_(*slot->item, worker, cancelled_);
            const std::size_t sequence = slot->sequence.load();
            slot->state.store(State::Done);
            if (sequence == oldest_.load() && ownerParked_.load() > 0) {
                const MutexLock lock(parkMutex_);
                ownerWake_.notifyOne();
            }
        }
    }

    // Yields a few times, then parks until ready() holds or the deadline passes; false
    // at the deadline. The counter of parked waiters and the flags are sequentially
    // consistent, so a waker either sees the waiter parked or the waiter sees the flag.
    template <typename Ready>
    bool waitUntil(Ready ready, std::atomic<int>& parked, Condition& wakeUp,
                   std::optional<std::chrono::steady_clock::time_point> deadline) {
        const auto yieldUntil = std::chrono::steady_clock::now() + yieldBeforeParking;
        while (!deadline || std::chrono::steady_clock::now() < *deadline) {
            if (ready())
                return true;
            if (std::chrono::steady_clock::now() >= yieldUntil)
                break;
            std::this_thread::yield();
        }
        MutexLock lock(parkMutex_);
        ++parked;
        bool result = true;
        while (!ready()) {
            const auto now = std::chrono::steady_clock::now();
            if (deadline && now >= *deadline) {
                result = false;
                break;
            }
            auto step = now + parkStep;
            if (deadline && *deadline < step)
                step = *deadline;
            wakeUp.waitFor(lock, std::chrono::ceil<std::chrono::milliseconds>(step - now));
        }
        --parked;
        return result;
    }

    void wakeWorkers() {
        if (workersParked_.load() == 0 || dispatched_.load() >= next_.load())
            return;
        const MutexLock lock(parkMutex_);
        workerWake_.notifyAll();
    }

    const Work work_;
    const std::size_t capacity_;
    const std::unique_ptr<Slot[]> ring_;
    // Queued items that make it worth waking parked workers before the owner waits.
    std::size_t wakeBatch_ = 1;
    std::vector<Thread> threads_;
    std::atomic<bool> cancelled_{false};
    // Sequence numbers of items: the oldest not yet taken, the next to queue (both
    // written by the owner only), the next a worker may claim.
    std::atomic<std::size_t> oldest_{0};
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> dispatched_{0};
    Mutex parkMutex_;
    Condition workerWake_;
    Condition ownerWake_;
    std::atomic<int> workersParked_{0};
    std::atomic<int> ownerParked_{0};
};
