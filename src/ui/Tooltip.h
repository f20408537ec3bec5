#pragma once
// The hint shown when the pointer rests on a control.
#include <string>
#include <windows.h>

namespace ui {

class Tooltip {
public:
    Tooltip() = default;
    ~Tooltip();
    Tooltip(const Tooltip&) = delete;
    Tooltip& operator=(const Tooltip&) = delete;

    // Shows text over the tool window from now on; an empty text removes the hint.
    void set(HWND tool, const std::string& text);
    const std::string& text() const { return text_; }

private:
    HWND tooltip_ = nullptr;
    std::string text_;
};

} // namespace ui
