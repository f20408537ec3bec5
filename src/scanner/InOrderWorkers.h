#pragma once
// Work done ahead by a few worker threads and handed back in the order it was queued.
// At most a fixed number of items are in flight; each is worked on in place by one
// worker, and the owner takes them back oldest first, so whatever the owner decides
// from them comes out as if it had done the work itself, one item after the other.
// One owner thread queues and takes; cancel() ends the workers and returns only when
// every one of them has ended.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

template <typename Item>
class InOrderWorkers {
public:
    // Completes an item in place. worker (0 .. threads - 1) names the thread, for state
    // of its own; once cancelled reads true the item will be dropped, so long work
    // should look at it now and then and give up.
    using Work = std::function<void(Item& item, unsigned worker, const std::atomic<bool>& cancelled)>;

    InOrderWorkers(unsigned threads, std::size_t capacity, Work work) : work_(std::move(work)), ring_(capacity) {
        for (unsigned worker = 0; worker < threads; ++worker)
            threads_.emplace_back([this, worker] { run(worker); });
    }
    ~InOrderWorkers() { cancel(); }
    InOrderWorkers(const InOrderWorkers&) = delete;
    InOrderWorkers& operator=(const InOrderWorkers&) = delete;

    bool full() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return next_ - oldest_ == ring_.size();
    }
    bool empty() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return next_ == oldest_;
    }
    bool cancelled() const { return cancelled_.load(); }

    // Queues an item behind the others; one that needs no work is done as it stands.
    // Not when full() or cancelled().
    void push(Item item, bool needsWork = true) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            Slot& slot = ring_[next_ % ring_.size()];
            slot.item.emplace(std::move(item));
            slot.state = needsWork ? State::Queued : State::Done;
            ++next_;
        }
        if (needsWork)
            queued_.notify_one();
    }

    // The oldest item once its work is done, waiting for it at most timeout. Nothing
    // when it is not done by then, when nothing is in flight, or after cancel().
    std::optional<Item> takeOldest(std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (next_ == oldest_)
            return std::nullopt;
        Slot& slot = ring_[oldest_ % ring_.size()];
        if (!done_.wait_for(lock, timeout, [&] { return slot.state == State::Done || cancelled_; }) || cancelled_)
            return std::nullopt;
        std::optional<Item> item = std::move(slot.item);
        slot.item.reset();
        slot.state = State::Free;
        ++oldest_;
        return item;
    }

    // Ends the workers, each after the item it is working on, and drops every item in
    // flight. Returns when all workers have ended.
    void cancel() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            cancelled_ = true;
        }
        queued_.notify_all();
        for (std::thread& thread : threads_)
            if (thread.joinable())
                thread.join();
        const std::lock_guard<std::mutex> lock(mutex_);
        for (Slot& slot : ring_) {
            slot.item.reset();
            slot.state = State::Free;
        }
        oldest_ = next_ = dispatched_ = 0;
    }

private:
    enum class State { Free, Queued, Running, Done };
    struct Slot {
        std::optional<Item> item;
        State state = State::Free;
    };

    // The next queued item to hand to a worker, if any; skips items done at push().
    Slot* nextQueued() {
        for (; dispatched_ < next_; ++dispatched_) {
            Slot& slot = ring_[dispatched_ % ring_.size()];
            if (slot.state == State::Queued) {
                ++dispatched_;
                return &slot;
            }
        }
        return nullptr;
    }

    void run(unsigned worker) {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            Slot* slot = nullptr;
            queued_.wait(lock, [&] { return cancelled_ || (slot = nextQueued()) != nullptr; });
            if (cancelled_)
                return;
            slot->state = State::Running;
            // The slot is not touched by anyone else until it is marked done: the ring
            // reuses a slot only after the owner has taken its item.
            lock.unlock();
            work_(*slot->item, worker, cancelled_);
            lock.lock();
            slot->state = State::Done;
            done_.notify_one();
        }
    }

    const Work work_;
    std::vector<Slot> ring_;
    std::vector<std::thread> threads_;
    mutable std::mutex mutex_;
    std::condition_variable queued_; // workers wait for items
    std::condition_variable done_;   // the owner waits for the oldest item
    std::atomic<bool> cancelled_{false};
    // Sequence numbers of items: the oldest not yet taken, the next to queue, the next
    // to look at for a worker.
    std::size_t oldest_ = 0;
    std::size_t next_ = 0;
    std::size_t dispatched_ = 0;
};
