#include "ScanTestWindow.h"

#include "components/ProgramFolder.h"
#include "findings/PlaceholderFoldersWin32.h"
#include "signatures/DatabaseParser.h"
#include "signatures/DatabaseSort.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"

struct ScanTestWindow::Patterns {
    VirusPatterns patterns;
};

namespace {

ui::FormOptions windowOptions() {
    ui::FormOptions options;
    options.className = "VarnholtScanTestWindow";
    options.caption = "Scan test window";
    options.clientWidth = 804;
    options.clientHeight = 602;
    options.style = ui::borderlessStyle;
    options.color = RGB(255, 255, 255);
    return options;
}

const std::vector<std::string> pageNames = {"ScanNow", "ActiveMonitoring", "Settings", "Quarantine",
                                            "IgnoreList", "Details", "Scanning", "Report",
                                            "Repairing", "About", "Update", "Advanced Workshop"};

} // namespace

ScanTestWindow::ScanTestWindow(const std::string& databaseText, const std::vector<std::string>& patterns)
    : ui::Form(windowOptions()),
      Notebook(*this, "Notebook", {202, 100, 600, 501}, pageNames),
      chkDeepScanReg(Notebook.page(2), "chkDeepScanReg", "Deep-scan system registry", {10, 10, 300, 20}, true),
      chkSkipNonEXE(Notebook.page(2), "chkSkipNonEXE", "Skip non-executable files", {10, 35, 300, 20}),
      chkEnableVirusScanner(Notebook.page(2), "chkEnableVirusScanner", "Enable virus scanner", {10, 60, 300, 20}),
      chkFullReport(Notebook.page(2), "chkFullReport",
                    "Report all suspicious items and filenames (can lead to false tracks)", {10, 85, 400, 20}),
      signatures(parseDatabaseText(databaseText)),
      reportPage(Notebook.page(7), Notebook.page(0), signatures, programFolder.withSlash(),
                 programFolder.withSlash() + "Varnholt.ini",
                 {[this] { Notebook.setActivePage(0); }, [this] { Notebook.setActivePage(7); }, [] {}}),
      patterns_(std::make_unique<Patterns>()) {
    SetProgramFolder(programFolder.withSlash());
    sortSignatureArrays(signatures);
    std::vector<std::string> patternTexts;
    for (const std::string& line : patterns) {
        const auto equals = line.find('=');
        patterns_->patterns.VirusNames.push_back(line.substr(0, equals));
        patternTexts.push_back(equals == std::string::npos ? line : line.substr(equals + 1));
    }
    patterns_->patterns.VirusPatternMatcher.compile(patternTexts);
    ReadPlaceholderFolders(folders);
    ReadUserProfiles(folders);

    ScanEnvironment environment{
        signatures, patterns_->patterns, reportPage.tree, ignoreLists, statistics, folders,
        ScanSettingChecks{[this] { return chkDeepScanReg.checked(); }, [this] { return chkSkipNonEXE.checked(); },
                          [this] { return chkEnableVirusScanner.checked(); },
                          [this] { return chkFullReport.checked(); }}};
    ScanWindowHooks hooks;
    hooks.showPage = [this](int page) {
        pagesShown.push_back(page);
        Notebook.setActivePage(page);
    };
    hooks.setNavigationEnabled = [this](bool enabled) { navigationEnabled = enabled; };
    hooks.showStatistics = [this] {
        ++statisticsShown;
        if (whenStatisticsShown)
            whenStatisticsShown();
    };
    hooks.setTrayHint = [this](const std::string& hint) { trayHint = hint; };
    hooks.setBlockAllProcesses = [this](bool block) { blockAllProcesses.push_back(block); };
    hooks.clearSavedScan = [this] { reportPage.savedScan.ClearSavedScan(); };
    driver = std::make_unique<ScanDriver>(Notebook.page(0), Notebook.page(6), std::move(environment),
                                           std::move(hooks));
    Notebook.setActivePage(0);
    show();
}

ScanTestWindow::~ScanTestWindow() { driver.reset(); }

HWND ScanTestWindow::control(const std::string& name) const { return testsupport::requireControl(hwnd(), name); }

HWND ScanTestWindow::reportTree() const { return reportPage.Report.hwnd(); }

std::vector<std::string> ScanTestWindow::findingsOf(const std::string& threat) const {
    std::vector<std::string> texts;
    bool inThreat = false;
    for (const testsupport::TreeRow& row : testsupport::treeRows(reportTree())) {
        if (row.level == 0)
            inThreat = row.text == threat;
        else if (inThreat)
            texts.push_back(row.text);
    }
    return texts;
}

std::vector<std::string> ScanTestWindow::scanFolder(const std::string& folder) {
    testsupport::DialogAnswers dialogs;
    dialogs.choose(folder);
    testsupport::click(control("lblSelect"));
    testsupport::MessageBoxAnswers boxes;
    boxes.answerOthersWith(IDOK);
    testsupport::click(control("btnNext"));
    return boxes.texts();
}

int ScanTestWindow::counter(const std::string& panelName) const {
    std::string digits;
    for (const char c : testsupport::windowText(control(panelName)))
        if (c >= '0' && c <= '9')
            digits += c;
    return digits.empty() ? -1 : std::stoi(digits);
}
