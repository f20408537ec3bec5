/*
 * Creates the tooltip window on the first non-empty text and afterwards only changes its text and
 * switches it on or off.
 */
#include "ui/Tooltip.h"

#include <windows.h>

#include <commctrl.h>

namespace ui {
namespace {

TOOLINFOA toolInfo(HWND tool, const std::string& text) {
    TOOLINFOA info{};
    // The first version of the structure, which every version of the control accepts.
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    // uId holds a window handle rather than a number, and the tooltip subclasses that window to
    // see its mouse messages, so nobody has to relay them.
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = GetParent(tool);
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = const_cast<char*>(text.c_str());
    return info;
}

} // namespace

Tooltip::~Tooltip() {
    if (tooltip_)
        DestroyWindow(tooltip_);
}

void Tooltip::set(HWND tool, const std::string& text) {
    // The tool is registered only here, so later calls must pass the same window.
    if (!tooltip_ && !text.empty()) {
        tooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                   WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetParent(tool),
                                   nullptr, GetModuleHandleA(nullptr), nullptr);
        TOOLINFOA info = toolInfo(tool, text);
        SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    } else if (tooltip_) {
        TOOLINFOA info = toolInfo(tool, text);
        SendMessageA(tooltip_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
        // An empty text silences the tooltip but keeps it, ready for the next text.
        SendMessageA(tooltip_, TTM_ACTIVATE, !text.empty(), 0);
    }
    text_ = text;
}

} // namespace ui
