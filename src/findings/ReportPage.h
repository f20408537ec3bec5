#pragma once
// The Report page (page 7): the results tree with its check boxes, the description of
// the selected finding's threat, select all, clear all, cancel and the full scanning
// report; and the Scan Results button on the ScanNow page that brings a saved scan back.
#include "findings/ReportTree.h"
#include "findings/SavedScanStore.h"
#include "findings/ThreatDescriptionPanel.h"
#include "look/PageLayout.h"
#include "signatures/SignatureArrays.h"
#include "ui/ImageList.h"
#include "ui/TreeView.h"

#include <functional>
#include <string>
#include <vector>

class TReportPage {
public:
    struct Callbacks {
        // Back to page 0 as the Stop button does after a scan: navigation buttons and
        // the scan scheduler enabled again, btnStop shown, btnStop2 and btnStop3 hidden.
        std::function<void()> returnToStartPage;
        // Show page 7.
        std::function<void()> showReportPage;
        // btnIgnoreSelected (the ignore list's handler).
        std::function<void()> ignoreSelected;
    };

    // reportPage: page 7; scanNowPage: page 0, where btnScanResults goes (x 10..120,
    // y 410..442). signatures: the main window's arrays, filled later by the loader
    // (the threat descriptions, and the value signatures that reloaded findings read).
    TReportPage(const ui::Window& reportPage, const ui::Window& scanNowPage,
                const SignatureArrays& signatures, const std::string& programFolder,
                const std::string& settingsFile, Callbacks callbacks);

    // The page became the current one: the threats get their trace counts.
    void pageShown();

    void ReportClick();
    void ReportKeyDown(WORD key);
    void btnSelectAllClick();
    void btnClearAllClick();
    void btnCancelClick();
    // The full scanning report in its own window.
    void btnFullReportClick();
    // btnScanResultsClick of the main window: the saved scan, then page 7.
    void btnScanResultsClick();

private:
    // The description of the selected node's threat (the node itself when it has
    // findings, else its parent).
    void showSelectedThreat();

    Callbacks callbacks_;
    ui::ImageList CheckRadioImagelist;
    pagelayout::Heading lblResultsHeading;

public:
    ui::TreeView Report;
    pagelayout::PageButton btnSelectAll;
    pagelayout::PageButton btnClearAll;
    ThreatDescriptionPanel description;
    pagelayout::PageButton btnCancel;
    pagelayout::PageButton btnIgnoreSelected;
    pagelayout::PageButton btnFullReport;
    pagelayout::PageButton btnScanResults;

    ReportTree tree;
    SavedScan savedScan;
};
