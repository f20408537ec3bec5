#include "ui/Timer.h"

namespace ui {
namespace {
const UINT_PTR timerId = 1;
}

Timer::Timer(UINT intervalMs, bool enabled)
    : window_([this](UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
          if (message != WM_TIMER || wParam != timerId)
              return std::nullopt;
          if (enabled_ && onTimer)
              onTimer();
          return 0;
      }),
      interval_(intervalMs) {
    setEnabled(enabled);
}

void Timer::setInterval(UINT intervalMs) {
    interval_ = intervalMs;
    setEnabled(enabled_);
}

// As with the classic timer component, an enabled timer of interval 0 stays enabled but
// does not run until it gets an interval.
void Timer::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled_ && interval_ > 0)
        SetTimer(window_.hwnd(), timerId, interval_, nullptr);
    else
        KillTimer(window_.hwnd(), timerId);
}

} // namespace ui
