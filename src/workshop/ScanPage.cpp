#include "workshop/ScanPage.h"

#include <optional>

#include "components/OnScopeExit.h"
#include "settings/FileReplace.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBox.h"
#include "ui/RootWindow.h"
#include "workshop/RepairBackup.h"
#include "workshop/RepairRun.h"
#include "workshop/ScanContext.h"
#include "workshop/ShellActions.h"
#include "workshop/WorkshopPictures.h"
#include "workshop/WorkshopScan.h"
#include "workshop/WorkshopTexts.h"

namespace {

constexpr int frameHeight = 40;
constexpr int buttonTop = 6;  // below the top of the frame
constexpr int buttonWidth = 110;
constexpr int buttonHeight = 28;

ui::Rect reportPlace(int width, int height) { return {8, 24, width - 16, height - 24 - frameHeight - 12}; }
ui::Rect framePlace(int width, int height) { return {8, height - frameHeight - 6, width - 16, frameHeight}; }
ui::Rect buttonPlace(int index) { return {6 + index * (buttonWidth + 6), buttonTop, buttonWidth, buttonHeight}; }

} // namespace

TScanPage::TScanPage(ui::Panel& page, const SystemSources& sources, const SettingsRecord& settings,
                     std::vector<ScanCheck> checks)
    : page_(page), sources_(sources), settings_(settings), checks_(std::move(checks)),
      lblReport(page, "lblAdvancedScanReport", "Advanced Scan Report:", {8, 6, 300, 16}),
      Report(page, "Report", {}, {.horizontalScrollBar = true}),
      frame_(page, "pnlScanButtons", {}),
      btnRescan(frame_, "btnRescan", "", buttonPlace(0),
                toolButtonPictures(ToolGlyph::Rescan, "Rescan", buttonWidth, buttonHeight)),
      btnFix(frame_, "btnFix", "", buttonPlace(1),
             toolButtonPictures(ToolGlyph::Fix, "Fix checked", buttonWidth, buttonHeight)),
      btnSaveReport(frame_, "btnSaveReport", "", buttonPlace(2),
                    toolButtonPictures(ToolGlyph::Save, "Save report", buttonWidth, buttonHeight)),
      btnInfo(frame_, "btnInfo", "", buttonPlace(3),
              toolButtonPictures(ToolGlyph::Info, "Explain item", buttonWidth, buttonHeight)) {
    lblReport.setFont({.bold = true});
    pageResized();
    frame_.setBevel(ui::Bevel::Lowered);
    Report.setItemHeight(14);
    Report.setHorizontalExtent(4096);
    btnRescan.setHint("Scan again");
    btnFix.setHint("Repair the checked items");
    btnSaveReport.setHint("Save the list as a text report");
    btnInfo.setHint("Explain the selected item");
    btnRescan.onClick = [this] { btnRescanClick(); };
    btnFix.onClick = [this] { btnFixClick(); };
    btnSaveReport.onClick = [this] { btnSaveReportClick(); };
    btnInfo.onClick = [this] { btnInfoClick(); };
    Report.onDoubleClick = [this] { ReportDblClick(); };
}

void TScanPage::pageResized() {
    const ui::Rect page = page_.bounds();
    Report.setBounds(reportPlace(page.width, page.height));
    frame_.setBounds(framePlace(page.width, page.height));
}

HWND TScanPage::dialogOwner() const { return ui::rootWindow(page_.hwnd()); }

void TScanPage::runScan() {
    lines_.clear();
    ScanContext scan(sources_, homepage ? homepage() : std::string("about:blank"), lines_);
    // The lines found before an error stay in the list; the error goes on to the
    // application's handler.
    try {
        runScanChecks(checks_, scan);
    } catch (...) {
        showLines();
        throw;
    }
    showLines();
}

void TScanPage::showLines() {
    Report.setRedraw(false);
    Report.clear();
    for (const ReportLine& line : lines_)
        Report.addItem(line.text, settings_.Mark);
    Report.setRedraw(true);
}

std::vector<std::size_t> TScanPage::checkedLines() const {
    std::vector<std::size_t> checked;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (Report.checked(static_cast<int>(i)))
            checked.push_back(i);
    return checked;
}

void TScanPage::btnFixClick() {
    const auto checked = checkedLines();
    if (checked.empty()) {
        ui::messageBox("Nothing has been checked for removal!", "Warning", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (ui::messageBox(repairCountQuestion(checked.size()), "Confirm Repair", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (ui::messageBox(closeWindowsReminder(), "Information", MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return;
    const HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // Every line is backed up before the first one is repaired, so that a set that
    // cannot be written leaves the system as it was.
    std::optional<RepairBackup> backup;
    if (quarantine)
        backup.emplace(*quarantine, sources_);
    std::vector<std::vector<RepairStep>> repairs;
    std::vector<std::string> notBackedUp;
    for (const std::size_t index : checked) {
        const ReportLine& line = lines_[index];
        if (settings_.Confirm &&
            ui::messageBox(repairLineQuestion(line.text), "Confirm Repair", MB_YESNO | MB_ICONQUESTION) != IDYES)
            continue;
        std::vector<RepairStep> steps = repairSteps(line);
        if (backup && !backup->backUpLine(line.text, steps))
            notBackedUp.push_back(line.text);
        else
            repairs.push_back(std::move(steps));
    }
    if (backup && !backup->write()) {
        SetCursor(previous);
        ui::messageBox(backupSetNotWrittenMessage(), "Warning", MB_OK | MB_ICONWARNING);
        return;
    }
    {
        // Also when a refused write ends the repair: a copy of a file still in its
        // place would keep the set from ever clearing.
        const OnScopeExit settled([&backup] {
            if (backup)
                backup->dropFilesLeftInPlace();
        });
        for (const auto& steps : repairs)
            runRepairSteps(steps, sources_);
    }
    if (backup && quarantine->countQuarantined)
        quarantine->countQuarantined(backup->linesKept());
    SetCursor(previous);
    runScan();
    ui::messageBox(repairCompleteMessage(repairs.size(), backup && backup->written(), notBackedUp), "Complete",
                   MB_OK | MB_ICONINFORMATION);
}

void TScanPage::btnSaveReportClick() {
    const auto chosen = ui::saveFileDialog(
        {.title = "Save",
         .filter = "Text files (*.txt)|*.txt",
         .defaultExt = "txt",
         .fileName = "Report",
         .askBeforeCreating = true},
        dialogOwner());
    if (!chosen)
        return;
    // A write error leaves no report to open; nothing else depends on it.
    writeFileReplacing(*chosen, reportText());
    workshop::openWithShell(*chosen);
}

std::string TScanPage::reportText() const {
    std::vector<std::string> texts;
    for (const ReportLine& line : lines_)
        texts.push_back(line.text);
    std::optional<std::vector<std::string>> processes;
    if (settings_.IncludeProcesses && refreshedProcessLines)
        processes = refreshedProcessLines();
    return workshopReportText(workshop::localDateTimeText(), texts, processes);
}

void TScanPage::btnInfoClick() {
    const int selected = Report.itemIndex();
    if (selected < 0 || static_cast<std::size_t>(selected) >= lines_.size())
        return;
    const ReportLine& line = lines_[static_cast<std::size_t>(selected)];
    const std::string& description = std::visit([](const auto& finding) -> const std::string& {
        return finding.Description;
    }, line.finding);
    ui::messageBox(line.text + "\r\n\r\n" + description, "Information", MB_OK | MB_ICONINFORMATION);
}

void TScanPage::ReportDblClick() {
    const int selected = Report.itemIndex();
    if (selected >= 0)
        Report.setChecked(selected, !Report.checked(selected));
}
