/*
 * Moves the preferences between the settings file, a record shared by reference with the rest of
 * the program, and the controls of the page. LoadSettings and then ShowSettings bring them from
 * the file to the controls; ApplySettings and then SaveSettings take them back. Each step covers
 * one stage only, so a changed record stays invisible until ShowSettings runs, and changed
 * controls count for nothing until ApplySettings runs. "Start with Windows" is the exception: its
 * click handler updates the Run entry, the record and the file at once.
 */
#include "app/pages/SettingsPage.h"

#include "settings/IniFile.h"
#include "settings/RunEntryRegistry.h"
#include "settings/SettingsFile.h"
#include "ui/MessageBox.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace {

using ui::Rect;

// Left and right column of the page.
constexpr int left = 20;
// The left column spans 20 to 295 and the right one 315 to 590, which leaves a gap of 20;
// fullWidth covers both, as 20 + 570 = 590.
constexpr int right = 315;
constexpr int columnWidth = 275;
constexpr int fullWidth = 570;

// As a user's click would: a box that changes fires its own handler.
void setCheckedLikeAClick(ui::CheckBox& box, bool checked) {
    // A box already in the wanted state does not fire, so a caller that needs the handler's effect
    // in any case must call it itself, as ShowSettings does.
    if (box.checked() == checked)
        return;
    // The state is set before the handler runs, because handlers such as chkStartupChange read it
    // from the box.
    box.setChecked(checked);
    if (box.onClick)
        box.onClick();
}

// Items are appended in the given order and nothing is cleared first, so a second call on the same
// box would list everything twice.
void fillCombo(ui::ComboBox& combo, const std::vector<std::string>& items) {
    for (const std::string& item : items)
        combo.addItem(item);
}

// Gives "00", "01" and so on up to count - 1: 24 ends at "23", 60 at "59". The leading zero
// matters, because setComboText compares whole strings and a stored "7" would not select "07".
std::vector<std::string> twoDigitNumbers(int count) {
    std::vector<std::string> numbers;
    for (int i = 0; i < count; ++i) {
        char text[4];
        std::snprintf(text, sizeof text, "%02d", i);
        numbers.emplace_back(text);
    }
    return numbers;
}

// The combo box shows the item equal to the text, or nothing when it has none.
void setComboText(ui::ComboBox& combo, const std::string& text) {
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.item(i) == text) {
            combo.setItemIndex(i);
            return;
        }
    }
    // Clearing the selection keeps an earlier choice from standing in for a text the list does not
    // have.
    combo.setItemIndex(-1);
}

// The counterpart of setComboText. With nothing selected it gives an empty string, so a stored
// text that matched no item becomes empty in the record at the next ApplySettings.
std::string comboText(const ui::ComboBox& combo) {
    const int index = combo.itemIndex();
    return index < 0 ? std::string() : combo.item(index);
}

} // namespace

// The record and the timer are kept as references and must outlive the page. The constructor only
// builds, fills and connects the controls; the preferences appear when ShowSettings is called.
TSettingsPage::TSettingsPage(ui::Panel& page, SettingsRecord& settings, ui::Timer& scheduleTimer)
    : settings_(settings),
      scheduleTimer_(scheduleTimer),
      lblSettingsProgram(page, "lblSettingsProgram", "Program", Rect{10, 10, 285, 16}),
      lblSettingsProtection(page, "lblSettingsProtection", "Protection", Rect{305, 10, 285, 16}),
      lblSettingsScanning(page, "lblSettingsScanning", "Scanning", Rect{10, 96, 580, 16}),
      lblSettingsRemoval(page, "lblSettingsRemoval", "Removal", Rect{10, 182, 580, 16}),
      lblSettingsWorkshop(page, "lblSettingsWorkshop", "Advanced Workshop", Rect{10, 249, 315, 16}),
      lblSettingsSchedule(page, "lblSettingsSchedule", "Scheduled scan", Rect{335, 249, 255, 16}),
      lblSettingsInternet(page, "lblSettingsInternet", "Internet Explorer", Rect{10, 362, 580, 16}),
      chkStartup(page, "chkStartup", "Start with Windows", Rect{left, 30, columnWidth, 17}),
      chkMinimize(page, "chkMinimize", "Minimize to system tray", Rect{left, 49, columnWidth, 17}),
      chkEnableActiveMonitor(page, "chkEnableActiveMonitor", "Enable active monitor", Rect{left, 68, columnWidth, 17}),
      chkPopupBlocker(page, "chkPopupBlocker", "Enable popup blocker", Rect{right, 30, columnWidth, 17}),
      chkBlockIP2IP(page, "chkBlockIP2IP", "Block messenger IP2IP spam", Rect{right, 49, columnWidth, 17}),
      chkAutoKillActiveX(page, "chkAutoKillActiveX", "Set the \"kill-bit\" for malicious ActiveX controls",
                         Rect{right, 68, columnWidth, 17}),
      chkEnableVirusScanner(page, "chkEnableVirusScanner", "Enable virus scanner", Rect{left, 116, columnWidth, 17}),
      chkSkipNonEXE(page, "chkSkipNonEXE", "Skip non-executable files", Rect{right, 116, columnWidth, 17}),
      chkDeepScanReg(page, "chkDeepScanReg", "Deep-scan system registry", Rect{left, 135, columnWidth, 17}),
      chkFullReport(page, "chkFullReport", "Report all suspicious items and filenames (can lead to false tracks)",
                    Rect{left, 154, fullWidth, 17}),
      chkQuarantine(page, "chkQuarantine", "Quarantine objects on removal", Rect{left, 202, columnWidth, 17}),
      chkUnregisterDLLs(page, "chkUnregisterDLLs", "Unregister DLLs on removal", Rect{right, 202, columnWidth, 17}),
      chkPermanentErase(page, "chkPermanentErase",
                        "Permanently remove all files when deleting (enables file shredder)",
                        Rect{left, 221, fullWidth, 17}),
      chkMark(page, "chkMark", "Mark everything ready for removal after scanning", Rect{left, 269, 305, 17}),
      chkConfirm(page, "chkConfirm", "Confirm removal of selected items (safe mode)", Rect{left, 288, 305, 17}),
      chkIncludeProcesses(page, "chkIncludeProcesses", "Include list of running processes in log files",
                          Rect{left, 307, 305, 17}),
      chkScheduledScans(page, "chkScheduledScans", "Activate scheduler", Rect{345, 269, 245, 17}),
      lblDay(page, "lblDay", "Scan on:", Rect{345, 293, 55, 16}),
      lblTime(page, "lblTime", "Time:", Rect{345, 317, 55, 16}),
      lblTimeColon(page, "lblTimeColon", ":", Rect{452, 317, 8, 16}),
      lblPerform(page, "lblPerform", "Do a:", Rect{345, 341, 55, 16}),
      comboDay(page, "comboDay", Rect{400, 290, 110, 21}),
      comboHour(page, "comboHour", Rect{400, 314, 50, 21}),
      comboMin(page, "comboMin", Rect{460, 314, 50, 21}),
      comboPerform(page, "comboPerform", Rect{400, 338, 110, 21}),
      lblURLs(page, "lblURLs", "The URLs below will be used when fixing hijacked/unwanted Internet Explorer pages:",
              Rect{left, 382, fullWidth, 16}),
      lblDefaultSearchPage(page, "lblDefaultSearchPage", "Default search page:", Rect{left, 403, 150, 16}),
      lblDefaultSearchAssistant(page, "lblDefaultSearchAssistant", "Default search assistant:",
                                Rect{left, 426, 150, 16}),
      lblDefaultSearchCustomize(page, "lblDefaultSearchCustomize", "Default search customize:",
                                Rect{left, 449, 150, 16}),
      DefaultSearchPage(page, "DefaultSearchPage", Rect{175, 400, 415, 21}),
      DefaultSearchAssistant(page, "DefaultSearchAssistant", Rect{175, 423, 415, 21}),
      DefaultSearchCustomize(page, "DefaultSearchCustomize", Rect{175, 446, 415, 21}),
      btnApplyChanges(page, "btnApplyChanges", "Apply Changes", Rect{370, 472, 105, 25}),
      btnMakeChangesPermanent(page, "btnMakeChangesPermanent", "Make Permanent", Rect{485, 472, 105, 25}) {
    // The lists have to be filled before ShowSettings, which selects by comparing the recorded
    // text with the items.
    fillCombo(comboDay, {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"});
    fillCombo(comboHour, twoDigitNumbers(24));
    fillCombo(comboMin, twoDigitNumbers(60));
    fillCombo(comboPerform, {"Quick scan", "Full scan"});
    // Limits what can be typed into the three address fields to the longest string IniFile allows
    // for.
    for (ui::Edit* edit : {&DefaultSearchPage, &DefaultSearchAssistant, &DefaultSearchCustomize})
        edit->setMaxLength(static_cast<int>(IniFile::maxStringLength));
    // These handlers capture this, so the page object must stay at the same address while its
    // controls can still fire.
    chkStartup.onClick = [this] { chkStartupChange(); };
    btnApplyChanges.onClick = [this] { btnApplyChangesClick(); };
    btnMakeChangesPermanent.onClick = [this] { btnMakeChangesPermanentClick(); };
}

// Replaces the whole record, so changes that were applied but not saved are lost. The controls
// keep their old state until ShowSettings.
void TSettingsPage::LoadSettings() {
    const IniFile file(SettingsFileName());
    settings_ = readSettingsRecord(file);
}

// Writes the record, not the controls; without an ApplySettings before it, what the user has just
// ticked is not saved.
void TSettingsPage::SaveSettings() {
    IniFile file(SettingsFileName());
    writeSettingsRecord(file, settings_);
}

// Brings the controls and the parts behind them into line with the record. It does more than
// display: the handlers it runs can change the Run entry, the settings file, the timer and the
// active monitor.
void TSettingsPage::ShowSettings() {
    // The wanted states are copied into the table before any handler runs, so a handler that
    // alters the record cannot change what the later boxes show. chkEnableActiveMonitor is left
    // out because it is set at the very end.
    const std::pair<ui::CheckBox*, bool> boxes[] = {
        {&chkStartup, settings_.StartWithWindows},
        {&chkEnableVirusScanner, settings_.EnableVirusScanner},
        {&chkSkipNonEXE, settings_.SkipNonEXE},
        {&chkMinimize, settings_.MinimizeToTray},
        {&chkQuarantine, settings_.Quarantine},
        {&chkDeepScanReg, settings_.DeepScanReg},
        {&chkUnregisterDLLs, settings_.UnregisterDLLs},
        {&chkBlockIP2IP, settings_.BlockIP2IP},
        {&chkPermanentErase, settings_.PermanentErase},
        {&chkFullReport, settings_.FullReport},
        {&chkMark, settings_.Mark},
        {&chkConfirm, settings_.Confirm},
        {&chkIncludeProcesses, settings_.IncludeProcesses},
        {&chkPopupBlocker, settings_.PopupBlocker},
        {&chkAutoKillActiveX, settings_.DisableActiveX},
        {&chkScheduledScans, settings_.EnableScheduler},
    };
    for (const auto& [box, checked] : boxes)
        setCheckedLikeAClick(*box, checked);
    DefaultSearchPage.setText(settings_.DefaultSearchPage);
    DefaultSearchAssistant.setText(settings_.DefaultSearchAssistant);
    DefaultSearchCustomize.setText(settings_.DefaultSearchCustomize);
    setComboText(comboDay, settings_.Day);
    setComboText(comboHour, settings_.Hour);
    setComboText(comboMin, settings_.Minute);
    setComboText(comboPerform, settings_.Perform);

    // The timer gets its recorded state before the scheduler box's handler is called below, so
    // anything that handler does to the timer has the last word.
    scheduleTimer_.setEnabled(settings_.ScheduleTimerEnabled);
    // The loop above fires only for boxes that changed. These three calls make the Run entry, the
    // messenger blocking and the scheduler follow the record even when the box already matched; if
    // the loop did change the box, its handler runs a second time here.
    chkStartupChange();
    if (chkBlockIP2IP.onClick)
        chkBlockIP2IP.onClick();
    if (chkScheduledScans.onClick)
        chkScheduledScans.onClick();
    // The monitor comes last, when the other settings are already in place. applyActiveMonitor is
    // called whether or not the box changed, and tested first because calling an empty
    // std::function throws.
    setCheckedLikeAClick(chkEnableActiveMonitor, settings_.EnableActiveMonitor);
    if (applyActiveMonitor)
        applyActiveMonitor(settings_.EnableActiveMonitor);
}

// Copies the controls into the record and passes the monitor setting on; the settings file is not
// written here.
void TSettingsPage::ApplySettings() {
    settings_.StartWithWindows = chkStartup.checked();
    // The comparison needs the old value, so it comes before the assignment. With false recorded
    // and the box ticked the notice appears once; a second ApplySettings finds both equal and
    // stays silent.
    if (chkEnableVirusScanner.checked() != settings_.EnableVirusScanner) {
        // The virus patterns are built from the file at start-up only.
        ui::messageBox("You will need to restart the application for the new changes to take effect!", "Important",
                       MB_OK | MB_ICONINFORMATION);
        settings_.EnableVirusScanner = chkEnableVirusScanner.checked();
    }
    settings_.SkipNonEXE = chkSkipNonEXE.checked();
    settings_.MinimizeToTray = chkMinimize.checked();
    settings_.Quarantine = chkQuarantine.checked();
    settings_.DeepScanReg = chkDeepScanReg.checked();
    settings_.UnregisterDLLs = chkUnregisterDLLs.checked();
    settings_.BlockIP2IP = chkBlockIP2IP.checked();
    settings_.PermanentErase = chkPermanentErase.checked();
    settings_.FullReport = chkFullReport.checked();
    settings_.Mark = chkMark.checked();
    settings_.Confirm = chkConfirm.checked();
    settings_.IncludeProcesses = chkIncludeProcesses.checked();
    settings_.PopupBlocker = chkPopupBlocker.checked();
    settings_.DisableActiveX = chkAutoKillActiveX.checked();
    settings_.EnableScheduler = chkScheduledScans.checked();
    settings_.DefaultSearchPage = DefaultSearchPage.text();
    settings_.DefaultSearchAssistant = DefaultSearchAssistant.text();
    settings_.DefaultSearchCustomize = DefaultSearchCustomize.text();
    settings_.Day = comboText(comboDay);
    settings_.Hour = comboText(comboHour);
    settings_.Minute = comboText(comboMin);
    settings_.Perform = comboText(comboPerform);
    // No control on the page shows this value, so it is taken from the timer itself; ShowSettings
    // gives it back to the timer.
    settings_.ScheduleTimerEnabled = scheduleTimer_.enabled();

    // The record is complete by the time the monitor is told, and it is told on every call,
    // changed or not.
    settings_.EnableActiveMonitor = chkEnableActiveMonitor.checked();
    if (applyActiveMonitor)
        applyActiveMonitor(settings_.EnableActiveMonitor);
}

// The changes hold in the record for the running program; making them last takes
// btnMakeChangesPermanentClick.
void TSettingsPage::btnApplyChangesClick() {
    ApplySettings();
    ui::messageBox("Changes have been applied successfully!", "Information", MB_OK | MB_ICONINFORMATION);
}

// Any answer but Yes returns before the record or the file is touched. After Yes, ApplySettings
// must come first, because SaveSettings writes only what the record holds.
void TSettingsPage::btnMakeChangesPermanentClick() {
    if (ui::messageBox("Are you sure you want to make these changes permanent?", "Confirm",
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ApplySettings();
    SaveSettings();
    ui::messageBox("Changes have been saved successfully!", "Information", MB_OK | MB_ICONINFORMATION);
}

// Runs on a click and from ShowSettings, without waiting for either button.
void TSettingsPage::chkStartupChange() {
    if (chkStartup.checked())
        createRunEntry();
    else
        removeRunEntry();
    settings_.StartWithWindows = chkStartup.checked();
    // Only this one key is written, so other changes that were applied but not made permanent stay
    // out of the file.
    IniFile file(SettingsFileName());
    file.writeBool(settingsSection, "StartWithWindows", settings_.StartWithWindows);
}
