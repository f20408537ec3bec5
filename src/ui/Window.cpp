#include "ui/Window.h"

#include <vector>

namespace ui {

std::string Window::text() const {
    int length = GetWindowTextLengthA(hwnd_);
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    int copied = GetWindowTextA(hwnd_, buffer.data(), length + 1);
    return std::string(buffer.data(), static_cast<size_t>(copied));
}

Rect Window::bounds() const {
    RECT place;
    GetWindowRect(hwnd_, &place);
    if (HWND parent = (GetWindowLongA(hwnd_, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd_) : nullptr)
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

void Window::setFont(const FontSpec& style) {
    FontHandle font = createFont(style);
    SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    font_ = std::move(font);
}

namespace detail {

namespace {
const char nameProperty[] = "Name";
}

void setNameProperty(HWND window, const std::string& name) {
    if (name.empty())
        return;
    ATOM atom = GlobalAddAtomA(name.c_str());
    if (atom)
        SetPropA(window, nameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}

void removeNameProperty(HWND window) {
    auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(RemovePropA(window, nameProperty)));
    if (atom)
        GlobalDeleteAtom(atom);
}

} // namespace detail
} // namespace ui
