#pragma once
// TAdvancedForm, the Advanced Workshop window: a banner, the notebook of the Scan,
// Process, Hosts and Configuration pages and the row of tool buttons under it. The
// main window makes it once and embeds it in its last page (embedIn); on its own it
// is a framed window of 600 x 547.
#include <functional>
#include <memory>
#include <string>

#include "settings/SettingsRecord.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/ImageButton.h"
#include "ui/Notebook.h"
#include "ui/Panel.h"
#include "winsock/WinsockRepairForm.h"
#include "workshop/ConfigurationPage.h"
#include "workshop/HomepageStore.h"
#include "workshop/HostsPage.h"
#include "workshop/ProcessManager.h"
#include "workshop/ScanPage.h"
#include "workshop/SystemSources.h"
#include "workshop/WorkshopScan.h"

struct AdvancedFormOptions {
    HWND owner = nullptr;
    // Where the scan and the repair read and write the system.
    SystemSources sources = thisComputersSources();
    // What the scan runs.
    std::vector<ScanCheck> checks = workshopScanChecks();
    // Where the repair keeps its backups: the program's quarantine; unset, none are kept.
    std::optional<WorkshopQuarantine> quarantine{};
    // The hosts file the Hosts page edits; empty: the system's own.
    std::string hostsPath{};
    // Where the start page the user wants is kept between runs.
    HomepageStore homepageStore{};
    // Opens the Winsock repair tool as a modal dialog over the window.
    std::function<void(HWND owner)> openWinsockRepair = ShowWinsockRepairTool;
};

class TAdvancedForm : public ui::Form {
public:
    enum Page { ScanPage, ProcessPage, HostsPage, ConfigurationPage };

    // settings: the main window's options (Mark, Confirm, IncludeProcesses), read when used.
    TAdvancedForm(const SettingsRecord& settings, AdvancedFormOptions options = {});
    ~TAdvancedForm() override;

    // Makes the window borderless, puts it inside the panel, filling it, and shows it.
    void embedIn(ui::Panel& panel);
    // Shows the window: its pages are visited, the last being the Scan page, which scans.
    void FormShow();

    void showPage(int index) { Notebook.setActivePage(index); }
    int activePage() const { return Notebook.activePage(); }

    TScanPage& scanPage() { return scanPage_; }
    ProcessManager& processPage() { return processPage_; }
    THostsPage& hostsPage() { return hostsPage_; }
    TConfigurationPage& configurationPage() { return configurationPage_; }

    void pageButtonClick(int tag);
    void btnProcessClick();
    void btnWinsockRepairClick();

protected:
    std::optional<LRESULT> handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void NotebookPageChanged();
    void layout();
    void saveHomepage();
    void showPagePressed(int tag);

    AdvancedFormOptions options_;
    bool homepageSaved_ = false;
    // FormShow goes through the pages.
    bool visitingPages_ = false;
    ui::Image imgBanner;
    ui::Notebook Notebook;
    TScanPage scanPage_;
    ProcessManager processPage_;
    THostsPage hostsPage_;
    TConfigurationPage configurationPage_;

public:
    ui::ImageButton btnScan;
    ui::ImageButton btnProcess;
    ui::ImageButton btnHosts;
    ui::ImageButton btnWinsockRepair;
    ui::ImageButton btnConfig;
};
