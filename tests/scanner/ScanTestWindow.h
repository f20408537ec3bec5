#pragma once
// A window laid out like the main window's page area, holding what a scan needs from
// it: the pages, the results page, the four settings the scan reads, the ignore lists,
// the statistics and the signatures of a database text the test writes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "findings/ReportPage.h"
#include "scanner/ScanDriver.h"
#include "support/TempFolder.h"
#include "ui/CheckBox.h"
#include "ui/Form.h"
#include "ui/Notebook.h"

class ScanTestWindow : public ui::Form {
public:
    // databaseText: the signature database in text form; patterns: virus patterns,
    // one per line as "name=pattern".
    explicit ScanTestWindow(const std::string& databaseText, const std::vector<std::string>& patterns = {});
    ~ScanTestWindow() override;

    HWND control(const std::string& name) const;
    // The results tree (the Report page carries the same name).
    HWND reportTree() const;
    // The texts of the findings under a threat's node of the results tree, top down.
    std::vector<std::string> findingsOf(const std::string& threat) const;
    // A custom scan of the folder, its registry search after it, as a user starts it:
    // the folder chosen in the dialog, Next pressed, every box answered OK. Gives the
    // boxes' texts.
    std::vector<std::string> scanFolder(const std::string& folder);
    // The counter panel's number.
    int counter(const std::string& panelName) const;

    testsupport::TempFolder programFolder;
    ui::Notebook Notebook;
    ui::CheckBox chkDeepScanReg;
    ui::CheckBox chkSkipNonEXE;
    ui::CheckBox chkEnableVirusScanner;
    ui::CheckBox chkFullReport;
    SignatureArrays signatures;
    IgnoreLists ignoreLists;
    Statistics statistics;
    PlaceholderFolders folders;
    TReportPage reportPage;

    // What the scan asked of the main window.
    std::vector<int> pagesShown;
    bool navigationEnabled = true;
    std::string trayHint = "Varnholt";
    std::vector<bool> blockAllProcesses;
    int statisticsShown = 0;
    // Run each time the scan shows the statistics (a test may make it fail there).
    std::function<void()> whenStatisticsShown;

    std::unique_ptr<ScanDriver> driver;

private:
    struct Patterns;
    std::unique_ptr<Patterns> patterns_;
};
