#pragma once
// The window that shows the full scanning report, with copy and save.
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Memo.h"

#include <string>
#include <vector>

class TDetailedReportForm : public ui::Form {
public:
    explicit TDetailedReportForm(HWND owner);

    void setReport(std::vector<std::string> lines);
    // Shows the window with its owner disabled until it is closed.
    void showModal();

    void btnCopyClick();
    void btnSaveClick();
    void btnCloseClick() { close(); }

    // The name the report is saved under: a name whose extension is not ".txt" (any
    // case) gets ".txt" appended.
    static std::string reportFileName(const std::string& chosen);

    // The report as shown, one entry per line; copy and save use it, so a report larger
    // than the memo holds on Windows 95/98 (64 KB) is still saved whole.
    const std::vector<std::string>& reportLines() const { return lines_; }

protected:
    std::optional<LRESULT> handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void layOut();

    HWND owner_;
    std::vector<std::string> lines_;
    bool closed_ = false;

    ui::Label lblRecommend;

public:
    ui::Memo Memo;
    ui::Button btnCopy;
    ui::Button btnSave;
    ui::Button btnClose;
};
