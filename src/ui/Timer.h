#pragma once
// A timer on the user-interface thread: onTimer runs every interval while enabled.
#include <functional>

#include "ui/MessageWindow.h"

namespace ui {

class Timer {
public:
    explicit Timer(UINT intervalMs = 1000, bool enabled = false);
    ~Timer() { setEnabled(false); }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    UINT interval() const { return interval_; }
    // Restarts the count when the timer is running.
    void setInterval(UINT intervalMs);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    std::function<void()> onTimer;

private:
    MessageWindow window_;
    UINT interval_;
    bool enabled_ = false;
};

} // namespace ui
