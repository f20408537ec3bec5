#pragma once
// A multi-line text. Its lines end in CR LF, as lines added one by one do: after
// addLine("a") and addLine("b") the text is "a\r\nb\r\n".
#include <functional>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

enum class ScrollBars { None, Vertical, Horizontal, Both };

class Memo : public Control {
public:
    Memo(const Window& parent, const std::string& name, const Rect& place,
         ScrollBars scrollBars = ScrollBars::Vertical, bool readOnly = false);

    void setReadOnly(bool readOnly) { send(EM_SETREADONLY, readOnly); }
    bool readOnly() const { return (GetWindowLongA(hwnd_, GWL_STYLE) & ES_READONLY) != 0; }
    virtual void clear() { setText(""); }

    virtual void addLine(const std::string& line);
    // Appends to the last line added, before its line break (" OK" after "Removing ...").
    virtual void appendToLastLine(const std::string& text);
    virtual std::vector<std::string> lines() const;
    // Keeps the caret and the view at the end.
    void scrollToEnd();

    std::function<void()> onChange;

    void command(WORD code) override {
        if (code == EN_CHANGE && onChange)
            onChange();
    }

private:
    bool endsWithLineBreak() const;
    void insertAt(int position, const std::string& text);
};

} // namespace ui
