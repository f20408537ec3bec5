#pragma once
// The top-level window that holds a window, up its chain of parents (what GetAncestor
// with GA_ROOT answers on Windows 98 and 2000; Windows 95 lacks that function).
#include <windows.h>

namespace ui {

inline HWND rootWindow(HWND window) {
    while (window && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD)) {
        const HWND parent = GetParent(window);
        if (!parent)
            break;
        window = parent;
    }
    return window;
}

} // namespace ui
