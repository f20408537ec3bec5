#include "findings/ReportPage.h"

#include "findings/FullScanReport.h"
#include "findings/ReportImages.h"
#include "findings/ThreatNames.h"
#include "ui/MessageBox.h"
#include "ui/RootWindow.h"

// Members are built in the order the class declares them, and later ones rely on it: tree refers
// to Report, savedScan takes tree, and its callback uses btnScanResults. The handlers capture
// this, so the object must stay at its address while the controls can call them.
TReportPage::TReportPage(const ui::Window& reportPage, const ui::Window& scanNowPage,
                         const SignatureArrays& signatures, const std::string& programFolder,
                         const std::string& settingsFile, Callbacks callbacks)
    : callbacks_(std::move(callbacks)),
      CheckRadioImagelist(16, 16),
      lblResultsHeading(reportPage, "lblResultsHeading", "Scan results", {10, 12, 380, 16}),
      Report(reportPage, "Report", {10, 40, 580, 255}),
      btnSelectAll(reportPage, "btnSelectAll", "Select All", {400, 8, 90, 25}),
      btnClearAll(reportPage, "btnClearAll", "Clear All", {500, 8, 90, 25}),
      description(reportPage, 305, signatures.SpywareDescriptions),
      btnCancel(reportPage, "btnCancel", "Cancel", {10, 455, 100, 32}),
      btnIgnoreSelected(reportPage, "btnIgnoreSelected", "Ignore", {120, 455, 100, 32}),
      btnFullReport(reportPage, "btnFullReport", "Full Report", {230, 455, 100, 32}),
      btnScanResults(scanNowPage, "btnScanResults", "Scan Results", {10, 410, 110, 32}),
      tree(Report),
      savedScan(tree, signatures.SpywareRegistryValues, programFolder, settingsFile, [this](bool enabled) { btnScanResults.setEnabled(enabled); }) {
    addReportImages(CheckRadioImagelist);
    Report.setImages(CheckRadioImagelist);
    Report.setStateImages(CheckRadioImagelist);
    Report.setIndent(19);
    Report.onClick = [this] { ReportClick(); };
    Report.onKeyDown = [this](WORD key) { ReportKeyDown(key); };
    // The arrow keys move the selection after the key-down handler has run.
    Report.onSelectionChanged = [this] {
        // With no selection the description is left as it was here, whereas a click or key press
        // clears it.
        if (Report.selected())
            showSelectedThreat();
    };
    btnSelectAll.onClick = [this] { btnSelectAllClick(); };
    btnClearAll.onClick = [this] { btnClearAllClick(); };
    btnCancel.onClick = [this] { btnCancelClick(); };
    btnIgnoreSelected.onClick = [this] {
        if (callbacks_.ignoreSelected)
            callbacks_.ignoreSelected();
    };
    btnFullReport.onClick = [this] { btnFullReportClick(); };
    btnScanResults.onClick = [this] { btnScanResultsClick(); };
    // Sets the starting state only; later changes arrive through the callback given to savedScan.
    btnScanResults.setEnabled(savedScan.savedScanExists());
}

void TReportPage::pageShown() { tree.AddTraceCounts(); }

void TReportPage::ReportClick() {
    if (tree.empty())
        return;
    const ui::TreeHit hit = Report.hitTestCursor();
    if (hit.onStateImage()) {
        // Selecting first makes the description below belong to the clicked node. The toggle must
        // come before the spreading, which reads the node's new state.
        Report.select(hit.item);
        tree.ToggleCheckState(hit.item);
        tree.spreadCheckState(hit.item);
    }
    showSelectedThreat();
}

// A key press only toggles with the space bar and then shows the description: unlike
// a click it never looks at where the mouse pointer rests.
void TReportPage::ReportKeyDown(WORD key) {
    const ui::TreeItem selected = Report.selected();
    if (key == VK_SPACE && selected)
        tree.ToggleCheckState(selected);
    showSelectedThreat();
}

void TReportPage::showSelectedThreat() {
    const ui::TreeItem selected = Report.selected();
    if (!selected) {
        description.showNothing();
        return;
    }
    const ui::TreeItem parent = Report.parent(selected);
    // A node with children or without a parent is itself the threat; a leaf below a parent is a
    // finding, so its parent is used.
    const ui::TreeItem threat = Report.firstChild(selected) || !parent ? selected : parent;
    // The shown text may already carry a trace count, so the name is taken out of it first.
    description.show(ThreatNameOf(Report.text(threat)));
}

void TReportPage::btnSelectAllClick() { tree.setEveryState(ReportTree::checkedState); }

void TReportPage::btnClearAllClick() { tree.setEveryState(ReportTree::uncheckedState); }

void TReportPage::btnCancelClick() {
    if (ui::messageBox("Are you sure you want to return to the scanning area?", "Warning", MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    // Findings are unticked before the save, so savedScan works on a tree without a ticked
    // finding. Answering No leaves before anything has changed.
    tree.setFindingStates(ReportTree::uncheckedState);
    savedScan.SaveUnrepairedFindings(true);
    if (callbacks_.returnToStartPage)
        callbacks_.returnToStartPage();
}

void TReportPage::btnFullReportClick() { showFullScanReport(tree, ui::rootWindow(Report.hwnd())); }

void TReportPage::btnScanResultsClick() {
    // Loading comes first because pageShown counts the findings that are in the tree at that
    // moment.
    savedScan.LoadSavedScan();
    if (callbacks_.showReportPage)
        callbacks_.showReportPage();
}
