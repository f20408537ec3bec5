#include "workshop/ListBoxExtent.h"

void setHorizontalExtent(ui::ListBox& list, int pixels) {
    const HWND window = list.hwnd();
    SetWindowLongA(window, GWL_STYLE, GetWindowLongA(window, GWL_STYLE) | WS_HSCROLL);
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    SendMessageA(window, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(pixels), 0);
}
