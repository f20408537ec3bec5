#include "workshop/RunDialog.h"

#include <string>

#include "components/WideText.h"
#include "components/WinHandle.h"
#include "components/WindowsFamily.h"

namespace {

// The shell exports the dialog by ordinal only; on the NT family it takes wide texts,
// on the 95 family 8-bit ones.
constexpr WORD runFileDialogOrdinal = 61;
using RunFileDialog = void(WINAPI*)(HWND owner, HICON icon, const void* folder, const void* title,
                                    const void* description, UINT flags);

} // namespace

void showRunDialog(HWND owner, const std::string& title, const std::string& description) {
    HMODULE shell = LoadLibraryA("shell32.dll");
    if (!shell)
        return;
    const auto run = procAddress<RunFileDialog>(shell, MAKEINTRESOURCEA(runFileDialogOrdinal));
    if (run) {
        if (IsNtFamily())
            run(owner, nullptr, nullptr, widened(title).c_str(), widened(description).c_str(), 0);
        else
            run(owner, nullptr, nullptr, title.c_str(), description.c_str(), 0);
    }
    FreeLibrary(shell);
}
