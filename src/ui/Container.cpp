#include "ui/Container.h"

#include "ui/Control.h"

namespace ui {

void Background::paint(HDC dc, const RECT& client) const {
    FillRect(dc, &client, brush_.get());
    drawBitmap(dc, picture_.get(), 0, 0);
}

namespace detail {

std::optional<LRESULT> dispatchToChild(UINT message, WPARAM wParam, LPARAM lParam,
                                       const Background& background) {
    switch (message) {
    case WM_COMMAND:
        if (Control* control = Control::fromHandle(reinterpret_cast<HWND>(lParam))) {
            control->command(HIWORD(wParam));
            return 0;
        }
        return std::nullopt;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        LRESULT result = 0;
        if (Control* control = Control::fromHandle(header->hwndFrom))
            if (control->notify(*header, result))
                return result;
        return std::nullopt;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (Control* control = Control::fromHandle(item->hwndItem))
            if (control->drawItem(*item))
                return TRUE;
        return std::nullopt;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
        auto dc = reinterpret_cast<HDC>(wParam);
        Control* control = Control::fromHandle(reinterpret_cast<HWND>(lParam));
        if (!control)
            return std::nullopt;
        if (HBRUSH own = control->controlColor(dc))
            return reinterpret_cast<LRESULT>(own);
        if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
            SetBkColor(dc, background.color());
            return reinterpret_cast<LRESULT>(background.brush());
        }
        // Edits and lists keep the window colour; a font colour set above stays.
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    default:
        return std::nullopt;
    }
}

} // namespace detail
} // namespace ui
