#pragma once
// The program's threads, locks and waits, on the system's own calls: on Windows
// _beginthreadex, critical sections and semaphores, which every Windows from 95 has
// (the C++ library's threads of the compiler need a thread library whose imports the
// 95 family and Windows 2000 lack); natively the standard library's.
//
// A thread that cannot be started is an answer, not an exception: start() says so and
// the caller carries on with what it has.
#include <chrono>
#include <functional>
#include <memory>

class Mutex {
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void lock();
    void unlock();

    struct Native;

private:
    friend class Condition;
    std::unique_ptr<Native> native_;
};

// Holds a mutex for its scope.
class MutexLock {
public:
    explicit MutexLock(Mutex& mutex) : mutex_(mutex) { mutex_.lock(); }
    ~MutexLock() { mutex_.unlock(); }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    friend class Condition;
    Mutex& mutex_;
};

// Waiting for a change that another thread makes under the same mutex. A wait may
// also end without a notification, so waiters look at their condition in a loop.
class Condition {
public:
    Condition();
    ~Condition();
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

    // Releases the lock's mutex while it waits and holds it again on return; false
    // when the time ran out.
    bool waitFor(MutexLock& lock, std::chrono::milliseconds timeout);
    void wait(MutexLock& lock);
    // With the mutex held.
    void notifyOne();
    void notifyAll();

    struct Native;

private:
    std::unique_ptr<Native> native_;
};

// One thread running a function; joined at the latest when the owner ends.
class Thread {
public:
    Thread();
    ~Thread();
    Thread(Thread&& other) noexcept;
    Thread& operator=(Thread&& other) noexcept;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // False, with nothing running, when the system cannot start another thread (or
    // the test seam refuses it). Not while one is running.
    bool start(std::function<void()> body);
    bool running() const;
    // Waits for the function's end; nothing when none runs.
    void join();

    struct Native;

private:
    std::unique_ptr<Native> native_;
};

// Test seam: while set, each start asks it first, and a start it answers true for
// fails as when the system has no thread to give. An empty one restores normal starts.
using ThreadStartRefusal = std::function<bool()>;
void setThreadStartRefusal(ThreadStartRefusal refusal);
// For the implementations: whether the seam refuses this start.
bool threadStartRefused();
