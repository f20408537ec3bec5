#include "findings/FullScanReport.h"

#include "components/VersionInfo.h"
#include "findings/DetailedReportForm.h"
#include "findings/FullReport.h"
#include "look/WaitForm.h"
#include "settings/SettingsFile.h"
#include "settings/Statistics.h"
#include "system/FileSystemState.h"
#include "ui/DisabledWhileBusy.h"
#include "ui/MessageLoop.h"

std::string VersionInfoBlock(const std::string& file) {
    TVersionInfo info;
    info.SetFileName(file);
    return versionInfoBlockText([&info](const std::string& entry) { return info.GetVersionString(entry); });
}

std::vector<std::string> gatherFullScanReport(const ReportTree& tree) {
    FullReportSources sources;
    sources.dateTime = formatUserDateTime(currentDayCount());
    sources.formatCount = [](std::size_t count) {
        return formatCount(static_cast<long long>(count), userThousandsSeparator());
    };
    sources.isExistingFile = fileExists;
    sources.versionInfoBlock = VersionInfoBlock;
    sources.betweenItems = ui::ProcessMessages;
    return fullReportLines(tree.threats(), sources);
}

std::string fullReportFileText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

void showFullScanReport(const ReportTree& tree, HWND mainWindow) {
    std::vector<std::string> lines;
    {
        const ui::DisabledWhileBusy busy(mainWindow);
        TWaitForm wait(mainWindow);
        wait.Label1.setText("Gathering required information...");
        wait.Label2.setText("(please wait, this may take a few moments)");
        wait.showNow();
        ui::ProcessMessages();
        lines = gatherFullScanReport(tree);
    }
    TDetailedReportForm report(mainWindow);
    report.setReport(std::move(lines));
    report.showModal();
}
