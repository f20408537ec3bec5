#include "components/Threads.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

struct Mutex::Native {
    std::mutex mutex;
};

Mutex::Mutex() : native_(std::make_unique<Native>()) {}
Mutex::~Mutex() = default;
void Mutex::lock() { native_->mutex.lock(); }
void Mutex::unlock() { native_->mutex.unlock(); }

struct Condition::Native {
    std::condition_variable condition;
};

Condition::Condition() : native_(std::make_unique<Native>()) {}
Condition::~Condition() = default;

bool Condition::waitFor(MutexLock& lock, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> held(lock.mutex_.native_->mutex, std::adopt_lock);
    const bool woken = native_->condition.wait_for(held, timeout) == std::cv_status::no_timeout;
    held.release(); // the lock's owner still holds it
    return woken;
}

void Condition::wait(MutexLock& lock) {
    std::unique_lock<std::mutex> held(lock.mutex_.native_->mutex, std::adopt_lock);
    native_->condition.wait(held);
    held.release();
}

void Condition::notifyOne() { native_->condition.notify_one(); }
void Condition::notifyAll() { native_->condition.notify_all(); }

struct Thread::Native {
    std::thread thread;
};

Thread::Thread() : native_(std::make_unique<Native>()) {}
Thread::~Thread() {
    if (native_)
        join();
}
Thread::Thread(Thread&& other) noexcept = default;
Thread& Thread::operator=(Thread&& other) noexcept {
    if (this != &other) {
        if (native_)
            join();
        native_ = std::move(other.native_);
    }
    return *this;
}

bool Thread::start(std::function<void()> body) {
    if (!native_)
        native_ = std::make_unique<Native>();
    if (native_->thread.joinable() || threadStartRefused())
        return false;
    try {
        native_->thread = std::thread(std::move(body));
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

bool Thread::running() const { return native_ && native_->thread.joinable(); }

void Thread::join() {
    if (running())
        native_->thread.join();
}
