#pragma once
// The Settings page: the controls of the preferences in section [Settings], and the
// steps that move them between the settings file, the record and the controls.
//
// Other parts attach to it through the controls' own handlers (onClick of
// chkBlockIP2IP, chkScheduledScans, chkAutoKillActiveX, chkEnableActiveMonitor, onChange
// of the scheduler combo boxes) and through applyActiveMonitor. ShowSettings runs the
// messenger-blocking and scheduler handlers as those boxes' onClick.
#include <functional>

#include "look/PageLayout.h"
#include "settings/SettingsRecord.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Panel.h"
#include "ui/Timer.h"

class TSettingsPage {
public:
    TSettingsPage(ui::Panel& page, SettingsRecord& settings, ui::Timer& scheduleTimer);

    void LoadSettings();
    void ShowSettings();
    void ApplySettings();
    void SaveSettings();

    void btnApplyChangesClick();
    void btnMakeChangesPermanentClick();
    void chkStartupChange();

    // Starts (true) or stops the active monitor program as "Enable active monitor"
    // says; set by the monitor control.
    std::function<void(bool enabled)> applyActiveMonitor;

private:
    SettingsRecord& settings_;
    ui::Timer& scheduleTimer_;

    pagelayout::Heading lblSettingsProgram;
    pagelayout::Heading lblSettingsProtection;
    pagelayout::Heading lblSettingsScanning;
    pagelayout::Heading lblSettingsRemoval;
    pagelayout::Heading lblSettingsWorkshop;
    pagelayout::Heading lblSettingsSchedule;
    pagelayout::Heading lblSettingsInternet;

public:
    ui::CheckBox chkStartup;
    ui::CheckBox chkMinimize;
    ui::CheckBox chkEnableActiveMonitor;
    ui::CheckBox chkPopupBlocker;
    ui::CheckBox chkBlockIP2IP;
    ui::CheckBox chkAutoKillActiveX;
    ui::CheckBox chkEnableVirusScanner;
    ui::CheckBox chkSkipNonEXE;
    ui::CheckBox chkDeepScanReg;
    ui::CheckBox chkFullReport;
    ui::CheckBox chkQuarantine;
    ui::CheckBox chkUnregisterDLLs;
    ui::CheckBox chkPermanentErase;
    ui::CheckBox chkMark;
    ui::CheckBox chkConfirm;
    ui::CheckBox chkIncludeProcesses;
    ui::CheckBox chkScheduledScans;

private:
    ui::Label lblDay;
    ui::Label lblTime;
    ui::Label lblTimeColon;
    ui::Label lblPerform;

public:
    ui::ComboBox comboDay;
    ui::ComboBox comboHour;
    ui::ComboBox comboMin;
    ui::ComboBox comboPerform;

private:
    ui::Label lblURLs;
    ui::Label lblDefaultSearchPage;
    ui::Label lblDefaultSearchAssistant;
    ui::Label lblDefaultSearchCustomize;

public:
    ui::Edit DefaultSearchPage;
    ui::Edit DefaultSearchAssistant;
    ui::Edit DefaultSearchCustomize;
    pagelayout::PageButton btnApplyChanges;
    pagelayout::PageButton btnMakeChangesPermanent;
};
