#include "monitor/ApplicationWindow.h"

namespace {

constexpr const char* applicationWindowClass = "TVarnholtActiveMonitorApplication";

void registerApplicationWindowClass() {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA existing;
    if (GetClassInfoA(instance, applicationWindowClass, &existing))
        return;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = applicationWindowClass;
    RegisterClassA(&windowClass);
}

} // namespace

ApplicationWindow::ApplicationWindow(const std::string& title) {
    registerApplicationWindowClass();
    hwnd_ = CreateWindowExA(0, applicationWindowClass, title.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0,
                            0, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

ApplicationWindow::~ApplicationWindow() {
    if (hwnd_)
        DestroyWindow(hwnd_);
}
