#include "workshop/ShellActions.h"

#include <shellapi.h>

namespace {

using FormatFunction = int(WINAPI*)(LCID, DWORD, const SYSTEMTIME*, LPCSTR, LPSTR, int);

std::string formatted(FormatFunction format, DWORD flags, const SYSTEMTIME& time) {
    char text[128] = {};
    if (format(LOCALE_USER_DEFAULT, flags, &time, nullptr, text, sizeof text) == 0)
        return {};
    return text;
}

} // namespace

namespace workshop {

std::string localDateTimeText() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return formatted(GetDateFormatA, DATE_SHORTDATE, now) + " " + formatted(GetTimeFormatA, 0, now);
}

void openWithShell(const std::string& path, const std::string& parameters) {
    ShellExecuteA(nullptr, "open", path.c_str(), parameters.empty() ? nullptr : parameters.c_str(), nullptr,
                  SW_SHOWNORMAL);
}

void showFileProperties(const std::string& path, HWND owner) {
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_INVOKEIDLIST | SEE_MASK_FLAG_NO_UI;
    info.hwnd = owner;
    info.lpVerb = "properties";
    info.lpFile = path.c_str();
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteExA(&info);
}

std::string systemFolderWithBackslash() {
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    std::string text(folder, length < MAX_PATH ? length : 0);
    if (text.empty() || text.back() != '\\')
        text += '\\';
    return text;
}

} // namespace workshop
