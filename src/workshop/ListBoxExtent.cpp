#include "workshop/ListBoxExtent.h"

void setHorizontalExtent(ui::ListBox& list, int pixels) {
    SendMessageA(list.hwnd(), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(pixels), 0);
}
