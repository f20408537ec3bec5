#pragma once
// What the main window lends a scan: the long-lived state it owns, the Settings page
// check boxes (read at the moment each is used) and the things only it can do.
#include <functional>
#include <string>

#include "findings/Placeholders.h"
#include "findings/ReportTree.h"
#include "remediation/IgnoreLists.h"
#include "settings/Statistics.h"
#include "signatures/SignatureArrays.h"
#include "signatures/VirusPatterns.h"

struct ScanSettingChecks {
    std::function<bool()> chkDeepScanReg;         // "Deep-scan system registry"
    std::function<bool()> chkSkipNonEXE;          // "Skip non-executable files"
    std::function<bool()> chkEnableVirusScanner;  // "Enable virus scanner"
    std::function<bool()> chkFullReport;          // "Report all suspicious items and filenames ..."
};

struct ScanEnvironment {
    const SignatureArrays& signatures;
    const VirusPatterns& virusPatterns;
    ReportTree& report;
    IgnoreLists& ignoreLists;
    Statistics& statistics;
    const PlaceholderFolders& folders;
    ScanSettingChecks settings;
    // A match skipped because its object is on the ignore list (threat, finding text);
    // unset, nobody is told.
    std::function<void(const std::string& threat, const std::string& findingText)> ignoredFinding{};
};

struct ScanWindowHooks {
    std::function<void(int page)> showPage;
    // The window is busy (a scan or its results, a repair): no scan starts.
    std::function<bool()> windowBusy;
    // The navigation buttons and the scheduler timer: off from the start of a scan until
    // its results are left.
    std::function<void(bool enabled)> setNavigationEnabled;
    // A scan has returned: its phases, walks and registry search are over.
    std::function<void()> scanReturned;
    // The statistics on the start page changed (total scans, last scan, ignored).
    std::function<void()> showStatistics;
    std::function<void(const std::string& hint)> setTrayHint;
    // The monitor's "BlockAllProcesses" flag.
    std::function<void(bool block)> setBlockAllProcesses;
    // A scan's end forgets the saved results of the last one.
    std::function<void()> clearSavedScan;
};
