#pragma once
// The program's hidden top-level window that carries its title. It owns the main form,
// so the form has no taskbar button of its own; the taskbar button and the task-switcher
// entry would belong to this window, which FormShow keeps hidden as a tool window.
#include <string>
#include <windows.h>

class ApplicationWindow {
public:
    explicit ApplicationWindow(const std::string& title);
    ~ApplicationWindow();
    ApplicationWindow(const ApplicationWindow&) = delete;
    ApplicationWindow& operator=(const ApplicationWindow&) = delete;

    HWND hwnd() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
};
