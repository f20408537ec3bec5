#pragma once
// GoogleTest with the compiler's win32 thread model, which has no std::mutex and no
// std::condition_variable: all of GoogleTest takes Win32 critical sections on Windows
// but its Notification, given here over a Win32 event instead (Win32Notification.cpp).
// Included before each file of GoogleTest and of the tests (see CMakeLists.txt).
#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
public:
    Notification();
    ~Notification();
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify();
    void WaitForNotification();

private:
    void* event_;
};

} // namespace testing::internal
