// Presses buttons of another program's windows in order, the way a user answers a
// setup program's pages and boxes: for each caption on the command line it waits up to
// a minute for a visible, enabled button of that caption ("&" ignored) in any top-level
// window and clicks it. The exit code is the number of captions never found.
//   PressButtons.exe Uninstall Yes Finish
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

std::string withoutAmpersands(const char* text) {
    std::string plain;
    for (; *text; ++text)
        if (*text != '&')
            plain += *text;
    return plain;
}

struct Search {
    std::string caption;
    HWND found = nullptr;
};

BOOL CALLBACK visitChild(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    char className[32] = {}, text[128] = {};
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, text, sizeof text);
    if (lstrcmpiA(className, "Button") == 0 && IsWindowVisible(window) && IsWindowEnabled(window) &&
        lstrcmpiA(withoutAmpersands(text).c_str(), search->caption.c_str()) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK visitTopLevel(HWND window, LPARAM parameter) {
    if (IsWindowVisible(window))
        EnumChildWindows(window, visitChild, parameter);
    return reinterpret_cast<Search*>(parameter)->found == nullptr;
}

bool press(const char* caption) {
    Search search{caption};
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 60000) {
        search.found = nullptr;
        EnumWindows(visitTopLevel, reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            PostMessageA(search.found, BM_CLICK, 0, 0);
            Sleep(500); // the next page or box takes its place
            return true;
        }
        Sleep(100);
    }
    return false;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    int missing = 0;
    for (int i = 1; i < __argc; ++i)
        missing += press(__argv[i]) ? 0 : 1;
    return missing;
}
