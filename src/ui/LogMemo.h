#pragma once
// A memo that a log is written into line by line. It keeps every line itself, since
// the edit control of the 95 family holds 64 KB and takes nothing beyond; lines()
// gives them all, whatever the control could show.
#include "ui/Memo.h"

namespace ui {

class LogMemo : public Memo {
public:
    using Memo::Memo;

    void clear() override;
    void addLine(const std::string& line) override;
    void appendToLastLine(const std::string& text) override;
    std::vector<std::string> lines() const override { return lines_; }

private:
    std::vector<std::string> lines_;
};

} // namespace ui
