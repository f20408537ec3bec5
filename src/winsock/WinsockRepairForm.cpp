#include "winsock/WinsockRepairForm.h"

#include "components/ProgramFolder.h"
#include "components/SystemError.h"
#include "look/Artwork.h"
#include "system/PathText.h"
#include "system/RegistryOperations.h"
#include "system/SystemQueries.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBox.h"
#include "ui/MessageLoop.h"
#include "ui/RootWindow.h"
#include "winsock/MachineRegistry.h"
#include "winsock/NetworkReset.h"
#include "winsock/RegistryScripts.h"
#include "winsock/WindowsRestart.h"
#include "winsock/WinsockBackupFile.h"
#include "winsock/WinsockFiles.h"

namespace {

constexpr DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Four buttons of this width with gaps of 10 start at 12, 159, 306 and 453. The last ends at 590,
// which leaves a right margin of 12 in the client width of 602, equal to the left one.
constexpr int buttonWidth = 137;
constexpr int buttonHeight = 36;
constexpr int buttonTop = 148;
const COLORREF darkBlue = RGB(0, 0, 128);
const COLORREF grey = RGB(128, 128, 128);

const char* const instructions =
    "Press \"Backup\" to save the current Winsock settings to a file, and \"Restore\" to write them back "
    "from such a file. \"Diagnose\" compares the Winsock settings with those of a fresh installation and "
    "changes nothing. \"Repair\" puts the stock settings back, resets the network and replaces the HOSTS "
    "file. We recommend that you make a backup before you repair.";

ui::FileDialogOptions backupDialog(const char* title) {
    return {.title = title, .filter = "Backups (*.backup)|*.backup", .defaultExt = "backup", .fileName = "",
            .initialDir = ""};
}

// Works for both folder queries because they share one signature. They return the length without
// the terminator, 0 on failure, or the size needed when the buffer is too small, so a result
// outside 1 to MAX_PATH gives an empty string.
std::string folderOf(UINT(WINAPI* query)(LPSTR, UINT)) {
    char buffer[MAX_PATH + 1] = {};
    const UINT length = query(buffer, MAX_PATH);
    return length > 0 && length <= MAX_PATH ? std::string(buffer, length) : std::string();
}

WindowsFolders currentWindowsFolders() {
    // The order must follow the fields of WindowsFolders: the Windows folder first, then the
    // system folder.
    return {folderOf(GetWindowsDirectoryA), folderOf(GetSystemDirectoryA)};
}

// Both sides are put in upper case first, so paths that differ only in the case of their letters
// do not count as a change.
bool sameText(const std::string& left, const std::string& right) {
    return upperAscii(left) == upperAscii(right);
}

// RegistryKeyExists gets the root's name as part of the path, unlike the MachineRegistry
// functions, which are given the key without it.
bool servicesKeyHas(const std::string& subkey) {
    return RegistryKeyExists(std::string("HKEY_LOCAL_MACHINE\\") + servicesKey + "\\" + subkey);
}

// Clears a force flag when the run that may have set it ends, also on an error, so
// that both flags are false between commands.
class ClearOnExit {
public:
    explicit ClearOnExit(bool& flag) : flag_(flag) {}
    ~ClearOnExit() { flag_ = false; }
    // A copy would clear the flag when it ended, possibly while the run that set it still depends
    // on it.
    ClearOnExit(const ClearOnExit&) = delete;
    ClearOnExit& operator=(const ClearOnExit&) = delete;

private:
    // Held by reference, so the flag must outlive the guard; checkSettings passes a member of the
    // form.
    bool& flag_;
};

} // namespace

// The owner may be a child window (the workshop embedded in the main window's page);
// the dialog is modal to the top-level window that holds it.
void ShowWinsockRepairTool(HWND owner) {
    TWinsockRepairForm form(owner ? ui::rootWindow(owner) : nullptr, WindowsVersionCode());
    form.showModal();
}

TWinsockRepairForm::TWinsockRepairForm(HWND owner, int versionCode)
    : Form({.className = "TWinsockRepairForm", .caption = "Winsock Repair Tool", .name = "WinsockRepairForm",
            .clientWidth = 602, .clientHeight = 251, .style = dialogStyle, .exStyle = WS_EX_DLGMODALFRAME,
            .centred = true, .color = RGB(255, 255, 255), .font = {.face = "Verdana", .size = 8},
            .owner = owner}),
      owner_(owner),
      rules_(winsockRulesFor(versionCode, currentWindowsFolders())),
      lblOSCaption(*this, "lblOSCaption", "Operating system detected:", {12, 12, 300, 14}),
      lblInstructions(*this, "lblInstructions", instructions, {12, 54, 578, 64}),
      lblOS(*this, "lblOS", "Unknown", {12, 28, 300, 16}),
      lblStatus(*this, "lblStatus", "", {12, 124, 578, 16}),
      btnBackup(*this, "btnBackup", "Backup", {12, buttonTop, buttonWidth, buttonHeight},
                artwork::pageButton(buttonWidth, buttonHeight)),
      btnRestore(*this, "btnRestore", "Restore", {159, buttonTop, buttonWidth, buttonHeight},
                 artwork::pageButton(buttonWidth, buttonHeight)),
      btnDiagnose(*this, "btnDiagnose", "Diagnose", {306, buttonTop, buttonWidth, buttonHeight},
                  artwork::pageButton(buttonWidth, buttonHeight)),
      btnRepair(*this, "btnRepair", "Repair", {453, buttonTop, buttonWidth, buttonHeight},
                artwork::pageButton(buttonWidth, buttonHeight)),
      btnExit(*this, "btnExit", "Exit", {453, 198, buttonWidth, buttonHeight},
              artwork::pageButton(buttonWidth, buttonHeight)) {
    lblOS.setFont({.face = "Verdana", .size = 8, .bold = true});
    lblOS.setFontColor(darkBlue);
    lblStatus.setFontColor(grey);
    // The handlers capture this, so the form must stay at its address for as long as its buttons
    // can be clicked.
    btnBackup.onClick = [this] { btnBackupClick(); };
    btnRestore.onClick = [this] { btnRestoreClick(); };
    btnDiagnose.onClick = [this] { btnDiagnoseClick(); };
    btnRepair.onClick = [this] { btnRepairClick(); };
    btnExit.onClick = [this] { btnExitClick(); };
    lblOS.setText(releaseName(versionCode));
    // Exit stays enabled. The click methods are public and test rules_ again themselves, since a
    // direct call does not pass through a disabled button.
    if (!rules_) {
        for (ui::ImageButton* command : {&btnBackup, &btnRestore, &btnDiagnose, &btnRepair})
            command->setEnabled(false);
        lblStatus.setText("This tool knows the Winsock settings of Windows 95, 98, ME, 2000 and XP only.");
    }
}

void TWinsockRepairForm::showModal() {
    // Cleared first so that the form can be shown again; a value left over from the last closing
    // would end the loop at once.
    closed_ = false;
    ui::runModal(hwnd(), owner_, [this] { return closed_; });
}

std::optional<LRESULT> TWinsockRepairForm::handleMessage(UINT message, WPARAM, LPARAM) {
    // Answering the message here keeps it from the default handling, which would destroy the
    // window while the modal loop is still using it.
    if (message == WM_CLOSE) {
        closed_ = true;
        return 0;
    }
    return std::nullopt;
}

void TWinsockRepairForm::btnBackupClick() {
    if (!rules_)
        return;
    const auto file = ui::saveFileDialog(backupDialog("Save"), hwnd());
    if (!file)
        return;
    // A value's position is its only link to its key, as the file stores no names. A missing value
    // is therefore kept as an empty string, so that those after it stay on their own lines.
    std::vector<std::string> values;
    for (const auto& value : rules_->values)
        values.push_back(readMachineText(value.key, value.name));
    writeTextFile(*file, backupFileText(*rules_, values));
    ui::messageBox("Backup has been created succesfully!", "Information", MB_OK | MB_ICONINFORMATION);
}

void TWinsockRepairForm::btnRestoreClick() {
    if (!rules_)
        return;
    const auto file = ui::openFileDialog(backupDialog("Open"), hwnd());
    if (!file)
        return;
    // The whole file is checked before the first registry write. With the three values of the NT
    // path it needs at least four lines: the header and one for each value.
    const auto values = restorableValues(*rules_, readTextFile(*file));
    if (!values) {
        ui::messageBox("This is not a valid backup file!", "Warning", MB_OK | MB_ICONWARNING);
        return;
    }
    for (std::size_t i = 0; i < values->size(); ++i)
        writeMachineText(rules_->values[i].key, rules_->values[i].name, (*values)[i]);
    ui::messageBox("Restoration has been completed succesfully!", "Information", MB_OK | MB_ICONINFORMATION);
}

void TWinsockRepairForm::btnDiagnoseClick() {
    if (!rules_)
        return;
    checkSettings(true);
    lblStatus.setText("Completed.");
}

void TWinsockRepairForm::btnRepairClick() {
    if (!rules_)
        return;
    checkSettings(false);
    lblStatus.setText("Completed.");
}

// Dereferences rules_, so the caller must already know that the release has rules.
bool& TWinsockRepairForm::forceFlag() {
    return rules_->family == WinsockFamily::Nt ? forceNtRepair_ : force9xRepair_;
}

// One run of the check. A "repair anyway" answer sets the path's force flag and runs
// it once more in repair mode, which then repairs whatever it finds.
void TWinsockRepairForm::checkSettings(bool diagnose) {
    bool& forced = forceFlag();
    // In a forced second run two guards hold the same flag: the inner one clears it when that run
    // ends, and the outer one then clears it again without effect.
    const ClearOnExit clearForce(forced);
    // A diagnosis never asks. In the forced second run the NT path skips the question, as the user
    // has just agreed to repair anyway, while askEveryRepairRun makes the 9x path ask again. Any
    // answer but yes leaves before anything is written.
    if (!diagnose && (rules_->askEveryRepairRun || !forced) &&
        ui::messageBox("This will repair your Winsock settings. Are you sure you want to continue?", "Question",
                       MB_YESNO | MB_ICONQUESTION, hwnd()) != IDYES)
        return;

    // Records a deviation in both modes, and goes on collecting after the first one so that a
    // repair writes each differing value.
    bool changed = false;
    for (const auto& value : rules_->values) {
        if (sameText(readMachineText(value.key, value.name), value.stock))
            continue;
        changed = true;
        if (!diagnose)
            writeMachineText(value.key, value.name, value.stock);
    }
    // This value and the two service keys below are only tested, not written here. Their absence
    // sets changed, which in repair mode leads to the import of the stock scripts.
    if (rules_->requiresTransports && !machineValueExists(winsockParametersKey, "Transports"))
        changed = true;
    if (!servicesKeyHas("Winsock") || !servicesKeyHas("Winsock2"))
        changed = true;

    // A diagnosis that finds changes gives (true and false) or false, so nothing is repaired. A
    // forced run that finds none gives (false and true) or true, so the reset and the import still
    // take place.
    const bool repairNow = (changed && !diagnose) || forced;
    if (repairNow)
        resetNetwork(*rules_, [this](const std::string& status) { showStatus(status); });
    showStatus("Importing registry settings...");
    if (repairNow)
        importRegistryScripts(rules_->registryScripts, ProgramFolder());

    // Must be tested first: a forced run often finds no changes and would otherwise reach the last
    // branch and offer to repair anyway once more.
    if (forced) {
        askForRestart();
    } else if (diagnose) {
        if (changed)
            ui::messageBox("Changes have been detected in Winsock settings, you should repair them now!", "Warning",
                           MB_OK | MB_ICONWARNING, hwnd());
        else
            ui::messageBox("No changes have been detected in Winsock settings.", "Information",
                           MB_OK | MB_ICONINFORMATION, hwnd());
    } else if (changed) {
        askForRestart();
    } else if (ui::messageBox("No changes have been detected in Winsock settings. Would you like to repair anyway?",
                              "Confirm Repair", MB_YESNO | MB_ICONINFORMATION, hwnd()) == IDYES) {
        // Set through the reference before the call, because the nested run looks up the same flag
        // itself. The nesting stops at one level, since a forced run either is declined or ends in
        // the first branch.
        forced = true;
        checkSettings(false);
    }
}

void TWinsockRepairForm::askForRestart() {
    if (ui::messageBox("Winsock settings have been successfully repaired! Your system needs to be rebooted now. "
                       "Reboot Windows?",
                       "Reboot Needed", MB_YESNO | MB_ICONINFORMATION, hwnd()) != IDYES)
        return;
    // Success means only that the restart has begun, so the program carries on normally until
    // Windows ends it.
    if (!restartWindows())
        ui::messageBox("Windows refused to restart: " + systemErrorMessage(GetLastError()) +
                           ". Please restart your computer yourself.",
                       "Warning", MB_OK | MB_ICONWARNING, hwnd());
}

void TWinsockRepairForm::showStatus(const std::string& status) {
    lblStatus.setText(status);
    // The repair runs inside a button's click handler, away from the message loop, so a pending
    // repaint is carried out now instead of waiting until the work is done.
    UpdateWindow(hwnd());
}
