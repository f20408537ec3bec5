/*
 * Makes each change twice, in the stored lines and in the edit control.
 */
#include "ui/LogMemo.h"

namespace ui {

void LogMemo::clear() {
    lines_.clear();
    Memo::clear();
}

void LogMemo::addLine(const std::string& line) {
    lines_.push_back(line);
    Memo::addLine(line);
}

void LogMemo::appendToLastLine(const std::string& text) {
    // An append before any line starts one, since back() needs an element.
    if (lines_.empty())
        lines_.emplace_back();
    lines_.back() += text;
    Memo::appendToLastLine(text);
}

} // namespace ui
