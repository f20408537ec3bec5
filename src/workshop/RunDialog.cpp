#include "workshop/RunDialog.h"

#include <string>

#include "components/WinHandle.h"

namespace {

// The shell exports the dialog by ordinal only; on the NT family it takes wide texts,
// on the 95 family 8-bit ones.
constexpr WORD runFileDialogOrdinal = 61;
using RunFileDialog = void(WINAPI*)(HWND owner, HICON icon, const void* folder, const void* title,
                                    const void* description, UINT flags);

std::wstring widened(const std::string& text) {
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    return wide;
}

bool ntFamily() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    return !GetVersionExA(&version) || version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

} // namespace

void showRunDialog(HWND owner, const std::string& title, const std::string& description) {
    HMODULE shell = LoadLibraryA("shell32.dll");
    if (!shell)
        return;
    const auto run = procAddress<RunFileDialog>(shell, MAKEINTRESOURCEA(runFileDialogOrdinal));
    if (run) {
        if (ntFamily())
            run(owner, nullptr, nullptr, widened(title).c_str(), widened(description).c_str(), 0);
        else
            run(owner, nullptr, nullptr, title.c_str(), description.c_str(), 0);
    }
    FreeLibrary(shell);
}
