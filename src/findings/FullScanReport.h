#pragma once
// The full scanning report of the results tree, gathered behind the wait window and
// shown in the report window.
#include "findings/ReportTree.h"

#include <windows.h>

#include <string>
#include <vector>

// The twelve version entries of a file's version resource, one labelled line each.
std::string VersionInfoBlock(const std::string& file);

// The report's lines for the tree as it is now.
std::vector<std::string> gatherFullScanReport(const ReportTree& tree);

// The text a saved report file holds: every line ended with CR LF.
std::string fullReportFileText(const std::vector<std::string>& lines);

// btnFullReportClick: the wait window while the main window is disabled, then the
// report window, modal, freed when it closes.
void showFullScanReport(const ReportTree& tree, HWND mainWindow);
