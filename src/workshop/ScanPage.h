#pragma once
// The workshop's Scan page: the list of the system-settings scan with its finding
// objects, and rescan, repair, save and explanation.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/SettingsRecord.h"
#include "ui/CheckListBox.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "workshop/FindingClasses.h"
#include "workshop/ScanChecks.h"
#include "workshop/SystemSources.h"
#include "workshop/WorkshopQuarantine.h"

class TScanPage {
public:
    // settings: the main window's options Mark, Confirm and IncludeProcesses; checks:
    // what the scan runs, in order.
    TScanPage(ui::Panel& page, const SystemSources& sources, const SettingsRecord& settings,
              std::vector<ScanCheck> checks);

    // The start page the scan compares with (the Configuration page's editHomepage).
    std::function<std::string()> homepage;
    // The process list refreshed, for the report with running processes.
    std::function<std::vector<std::string>()> refreshedProcessLines;
    // Where the repair keeps its backup; unset, the repair keeps none.
    std::optional<WorkshopQuarantine> quarantine;

    // Fills the list from a fresh scan.
    void runScan();
    // Keeps the list and its frame fitting the page.
    void pageResized();

    const ReportLines& lines() const { return lines_; }

    void btnRescanClick() { runScan(); }
    void btnFixClick();
    void btnSaveReportClick();
    // The text "Save report" writes for the list as it is now.
    std::string reportText() const;
    void btnInfoClick();
    void ReportDblClick();

private:
    HWND dialogOwner() const;
    std::vector<std::size_t> checkedLines() const;
    void showLines();

    ui::Panel& page_;
    const SystemSources& sources_;
    const SettingsRecord& settings_;
    std::vector<ScanCheck> checks_;
    ReportLines lines_;

    ui::Label lblReport;

public:
    ui::CheckListBox Report;

private:
    ui::Panel frame_;

public:
    ui::ImageButton btnRescan;
    ui::ImageButton btnFix;
    ui::ImageButton btnSaveReport;
    ui::ImageButton btnInfo;
};
