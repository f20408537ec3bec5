#include "ui/Animation.h"

namespace ui {
namespace {
const UINT_PTR frameTimer = 1;
}

void Animation::setFrames(std::vector<Bitmap> frames) {
    frames_ = std::move(frames);
    current_ = 0;
    invalidate();
}

void Animation::play() {
    current_ = 0;
    active_ = true;
    SetTimer(hwnd_, frameTimer, static_cast<UINT>(interval_), nullptr);
    invalidate();
}

void Animation::stop() {
    KillTimer(hwnd_, frameTimer);
    active_ = false;
    current_ = 0;
    invalidate();
}

void Animation::paint(HDC dc, const RECT& client) {
    if (frames_.empty())
        return;
    HBITMAP frame = frames_[static_cast<size_t>(current_)].get();
    SIZE size = bitmapSize(frame);
    drawBitmap(dc, frame, (client.right - size.cx) / 2, (client.bottom - size.cy) / 2);
}

LRESULT Animation::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == frameTimer) {
        if (!frames_.empty()) {
            current_ = (current_ + 1) % frameCount();
            InvalidateRect(hwnd_, nullptr, FALSE);
        }
        return 0;
    }
    return PaintedControl::windowProc(message, wParam, lParam);
}

} // namespace ui
