#include "components/Threads.h"

#include <windows.h>
#include <process.h>

#include <climits>
#include <utility>

// ---- Mutex: a critical section ----

struct Mutex::Native {
    CRITICAL_SECTION section;
};

Mutex::Mutex() : native_(std::make_unique<Native>()) { InitializeCriticalSection(&native_->section); }
Mutex::~Mutex() { DeleteCriticalSection(&native_->section); }
void Mutex::lock() { EnterCriticalSection(&native_->section); }
void Mutex::unlock() { LeaveCriticalSection(&native_->section); }

// ---- Condition: a semaphore and the number of waiters it owes a wake-up ----
//
// A waiter counts itself under the mutex and waits on the semaphore outside it; a
// notification releases the semaphore once per counted waiter and clears the count. A
// waiter whose time ran out takes itself off the count when it is still on it; when a
// notification had counted it already, its unit stays in the semaphore and lets one
// later wait end early, which waiters allow for.

struct Condition::Native {
    HANDLE semaphore = nullptr;
    LONG waiters = 0; // under the mutex
};

Condition::Condition() : native_(std::make_unique<Native>()) {
    native_->semaphore = CreateSemaphoreA(nullptr, 0, LONG_MAX, nullptr);
}

Condition::~Condition() {
    if (native_->semaphore)
        CloseHandle(native_->semaphore);
}

bool Condition::waitFor(MutexLock& lock, std::chrono::milliseconds timeout) {
    const DWORD wait = timeout.count() <= 0 ? 0
                       : timeout.count() >= static_cast<long long>(INFINITE)
                           ? INFINITE - 1
                           : static_cast<DWORD>(timeout.count());
    ++native_->waiters;
    lock.mutex_.unlock();
    // Without a semaphore (no handle left) the wait is a sleep: waiters look again.
    const DWORD result = native_->semaphore ? WaitForSingleObject(native_->semaphore, wait) : (Sleep(wait), WAIT_TIMEOUT);
    lock.mutex_.lock();
    if (result == WAIT_OBJECT_0)
        return true;
    if (native_->waiters > 0)
        --native_->waiters;
    return false;
}

void Condition::wait(MutexLock& lock) {
    while (!waitFor(lock, std::chrono::milliseconds(INFINITE - 1))) {
    }
}

void Condition::notifyOne() {
    if (native_->waiters == 0)
        return;
    --native_->waiters;
    ReleaseSemaphore(native_->semaphore, 1, nullptr);
}

void Condition::notifyAll() {
    if (native_->waiters == 0)
        return;
    ReleaseSemaphore(native_->semaphore, std::exchange(native_->waiters, 0), nullptr);
}

// ---- Thread: _beginthreadex, so that the C run-time's data of the thread is made ----

struct Thread::Native {
    HANDLE handle = nullptr;
};

namespace {

unsigned __stdcall runBody(void* parameter) {
    const std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(parameter));
    (*body)();
    return 0;
}

} // namespace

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
    if (native_->handle || threadStartRefused())
        return false;
    auto owned = std::make_unique<std::function<void()>>(std::move(body));
    const uintptr_t handle = _beginthreadex(nullptr, 0, runBody, owned.get(), 0, nullptr);
    if (handle == 0)
        return false;
    owned.release(); // the thread owns it now
    native_->handle = reinterpret_cast<HANDLE>(handle);
    return true;
}

bool Thread::running() const { return native_ && native_->handle; }

void Thread::join() {
    if (!running())
        return;
    WaitForSingleObject(native_->handle, INFINITE);
    CloseHandle(native_->handle);
    native_->handle = nullptr;
}
