#include "findings/DetailedReportForm.h"

#include "findings/Clipboard.h"
#include "findings/FullScanReport.h"
#include "settings/FileReplace.h"
#include "signatures/SignatureKey.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBox.h"
#include "ui/MessageLoop.h"

namespace {

constexpr int clientWidth = 600;
constexpr int clientHeight = 453;
constexpr DWORD reportStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// The lines as the memo and the clipboard take them: no line break after the last.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size())
            text += "\r\n";
    }
    return text;
}

// The outer size of a window of this style around a client area.
SIZE windowSizeFor(int width, int height) {
    RECT area{0, 0, width, height};
    AdjustWindowRectEx(&area, reportStyle, FALSE, 0);
    return {area.right - area.left, area.bottom - area.top};
}

} // namespace

TDetailedReportForm::TDetailedReportForm(HWND owner)
    : Form({.className = "TDetailedReportForm", .caption = "Detailed Report", .name = "DetailedReportForm",
            .clientWidth = clientWidth, .clientHeight = clientHeight, .style = reportStyle, .owner = owner}),
      owner_(owner),
      lblRecommend(*this, "lblRecommend", "We recommend you save this report:", {10, 10, 300, 16}),
      Memo(*this, "Memo", {10, 30, 580, 370}, ui::ScrollBars::Both, true),
      btnCopy(*this, "btnCopy", "Copy", {290, 413, 90, 28}),
      btnSave(*this, "btnSave", "Save", {395, 413, 90, 28}),
      btnClose(*this, "btnClose", "Close", {500, 413, 90, 28}) {
    lblRecommend.setFont({.bold = true});
    Memo.setFont({.face = "Courier New", .size = 9});
    btnCopy.onClick = [this] { btnCopyClick(); };
    btnSave.onClick = [this] { btnSaveClick(); };
    btnClose.onClick = [this] { btnCloseClick(); };
}

void TDetailedReportForm::setReport(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    Memo.setText(joined(lines_));
}

void TDetailedReportForm::showModal() {
    closed_ = false;
    ui::runModal(hwnd(), owner_, [this] { return closed_; });
}

// A busy clipboard is worth a warning, not the end of the program and its results.
void TDetailedReportForm::btnCopyClick() {
    try {
        CopyTextToClipboard(joined(lines_));
    } catch (const EclipboardError& error) {
        ui::messageBox(error.what(), "Warning", MB_OK | MB_ICONWARNING);
        return;
    }
    ui::messageBox("The full scan report has been copied to clipboard. You can now paste it in another document or "
                   "e-mail.",
                   "Information", MB_OK | MB_ICONINFORMATION);
}

std::string TDetailedReportForm::reportFileName(const std::string& chosen) {
    const auto dot = chosen.rfind('.');
    const auto slash = chosen.find_last_of("\\:");
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string extension = hasExtension ? upperAscii(chosen.substr(dot)) : std::string();
    return extension == ".TXT" ? chosen : chosen + ".txt";
}

void TDetailedReportForm::btnSaveClick() {
    const auto chosen = ui::saveFileDialog({.title = "Save Report", .filter = "Text files (*.txt)|*.txt"}, hwnd());
    if (!chosen)
        return;
    if (!writeFileReplacing(reportFileName(*chosen), fullReportFileText(lines_)))
        ui::messageBox("Unable to save the report to the file!", "Warning", MB_OK | MB_ICONWARNING);
}

std::optional<LRESULT> TDetailedReportForm::handleMessage(UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        closed_ = true;
        return 0;
    case WM_SIZE:
        layOut();
        return 0;
    case WM_GETMINMAXINFO: {
        const SIZE minimum = windowSizeFor(500, 350);
        auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
        limits.ptMinTrackSize = {minimum.cx, minimum.cy};
        return 0;
    }
    }
    return std::nullopt;
}

// The memo takes the room the size leaves; the buttons keep to the lower right.
void TDetailedReportForm::layOut() {
    if (!Memo.hwnd())
        return;
    const ui::Rect client = clientRect();
    Memo.setBounds({10, 30, client.width - 20, client.height - 83});
    const int buttonTop = client.height - 40;
    btnClose.setBounds({client.width - 100, buttonTop, 90, 28});
    btnSave.setBounds({client.width - 205, buttonTop, 90, 28});
    btnCopy.setBounds({client.width - 310, buttonTop, 90, 28});
}
