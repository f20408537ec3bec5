#include "remediation/Quarantine/QuarantinePage.h"

#include "look/WaitForm.h"
#include "remediation/Quarantine/QuarantineDisk.h"
#include "remediation/Quarantine/QuarantineListing.h"
#include "remediation/Quarantine/QuarantinePictures.h"
#include "remediation/Quarantine/RegistryBackup.h"
#include "remediation/Quarantine/RestoreSet.h"
#include "settings/DayCount.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "system/FileOperations.h"
#include "ui/DisabledWhileBusy.h"
#include "ui/MessageBox.h"
#include "ui/MessageLoop.h"
#include "ui/RootWindow.h"

#include <optional>
#include <stdexcept>

namespace {

constexpr int pictureSize = 48;
constexpr ui::Rect pictureBounds{10, 10, pictureSize, pictureSize};
constexpr ui::Rect listBounds{10, 68, 580, 367};
constexpr ui::Rect contentsLabelBounds{10, 302, 300, 14};
constexpr ui::Rect memoBounds{10, 318, 580, 125};

std::string countText(std::size_t count) { return formatCount(static_cast<long long>(count), userThousandsSeparator()); }

// The set's date and time, or nothing for a stamp that is no day number in this locale.
// The workshop's sets carry a blank and their origin after the day number.
std::string dateOfStamp(const std::string& stamp) {
    const auto moment = parseDayCount(stamp.substr(0, stamp.find(' ')), userDecimalSeparator());
    return moment ? formatUserDateTime(*moment) : std::string();
}

std::string fileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Told once the wait window is gone; the program goes on with the other sets.
void warnUnusableBackup(const std::string& problem) { ui::messageBox(problem, "Warning", MB_OK | MB_ICONWARNING); }

std::string damagedBackupText(const std::string& caption, const std::string& reason) {
    return "The backup \"" + caption + "\" is damaged, so it cannot be shown or restored: " + reason;
}

} // namespace

TQuarantinePage::TQuarantinePage(ui::Panel& page, const QuarantineLayout& layout, Statistics& totals,
                                 std::function<void()> showTotals)
    : imgQuarantineEmpty(page, "imgQuarantineEmpty", pictureBounds, emptyQuarantinePicture(pictureSize)),
      imgQuarantineFull(page, "imgQuarantineFull", pictureBounds, fullQuarantinePicture(pictureSize)),
      lblQuarantine(page, "lblQuarantine", "There are currently no objects in quarantine", {70, 26, 520, 16}),
      Quarantine(page, "Quarantine", listBounds),
      Label23(page, "Label23", "Contents of backup file:", contentsLabelBounds),
      Memo(page, "Memo", memoBounds, ui::ScrollBars::Both, true),
      btnRestore(page, "btnRestore", "Restore", {360, 455, 110, 32}),
      btnEmpty(page, "btnEmpty", "Empty", {480, 455, 110, 32}),
      layout_(layout),
      totals_(totals),
      showTotals_(std::move(showTotals)) {
    lblQuarantine.setFont({.bold = true});
    Label23.setFont({.bold = true});
    Quarantine.addColumn("Name of backup", 330);
    Quarantine.addColumn("Date of backup", 226);
    Quarantine.onClick = [this] { QuarantineClick(); };
    btnRestore.onClick = [this] { btnRestoreClick(); };
    btnEmpty.onClick = [this] { btnEmptyClick(); };
    Label23.setVisible(false);
    Memo.setVisible(false);
    imgQuarantineFull.setVisible(false);
    btnRestore.setEnabled(false);
    btnEmpty.setEnabled(false);
}

void TQuarantinePage::LoadQuarantineList() {
    const IniFile index(layout_.indexFile());
    // A set whose name is no day number in this locale still gets its row, without
    // a date, so that it can be listed and restored.
    std::vector<ui::ListRow> rows;
    for (const std::string& stamp : index.sectionNames()) {
        const std::string fileName = index.readFullString(stamp, "FileName", "");
        const std::string caption = fileName.empty() ? "???" : fileNameOf(fileName);
        // A name that could reach outside the quarantine is listed, never used.
        const bool damaged = !fileName.empty() && !stampOfListedBackup(caption);
        rows.push_back({caption, damaged ? "damaged" : dateOfStamp(stamp)});
    }
    Quarantine.addRows(std::move(rows));
    ShowQuarantineCount();
    if (Quarantine.count() == 0)
        btnRestore.setEnabled(false);
}

void TQuarantinePage::addRow(const std::string& caption, const std::string& stamp) {
    Quarantine.addRow({caption, dateOfStamp(stamp)});
}

void TQuarantinePage::ShowQuarantineCount() {
    const int rows = Quarantine.count();
    if (rows == 0) {
        lblQuarantine.setText("There are currently no objects in quarantine.");
        btnEmpty.setEnabled(false);
        btnRestore.setEnabled(false);
    } else {
        lblQuarantine.setText("There are " + countText(static_cast<std::size_t>(rows)) + " object(s) in quarantine.");
        btnEmpty.setEnabled(true);
    }
    showQuarantinePictures();
}

void TQuarantinePage::showQuarantinePictures() {
    const bool empty = Quarantine.count() == 0;
    imgQuarantineEmpty.setVisible(empty);
    imgQuarantineFull.setVisible(!empty);
}

bool TQuarantinePage::WriteBackupSet(const std::string& stamp, const BackupSet& set, IniFile& index) {
    if (!storeBackupSet(layout_, stamp, set, index))
        return false;
    addRow(backupFileName(stamp), stamp);
    return true;
}

void TQuarantinePage::QuarantineClick() {
    const int row = Quarantine.selectedIndex();
    btnRestore.setEnabled(row >= 0);
    if (row < 0) {
        Label23.setVisible(false);
        Memo.setVisible(false);
        growList();
        return;
    }
    showContents(Quarantine.itemText(row));
}

std::optional<BackupSet> TQuarantinePage::readListedBackupSet(const std::string& caption, std::string& problem) const {
    const auto stamp = stampOfListedBackup(caption);
    if (!stamp) {
        problem = damagedBackupText(caption, "its name is no backup file name of the quarantine.");
        return std::nullopt;
    }
    try {
        return loadBackupSet(layout_, *stamp, scope_);
    } catch (const DamagedBackup& damage) {
        problem = damagedBackupText(caption, damage.what());
    } catch (const std::runtime_error&) {
        // Deleted or locked by hand since the list was loaded.
        problem = "The backup file \"" + layout_.backupFile(*stamp) +
                  "\" cannot be read, so this backup cannot be shown or restored.";
    }
    return std::nullopt;
}

void TQuarantinePage::showContents(const std::string& backupFileName) {
    std::string problem;
    bool readable = false;
    {
        const ui::DisabledWhileBusy busy(mainWindow());
        Memo.setVisible(false);
        Label23.setVisible(false);
        TWaitForm wait(mainWindow());
        wait.Label1.setText("Gathering required information about backup...");
        wait.Label2.setText("(this may take a few moments, please be patient)");
        wait.showNow();
        ui::ProcessMessages();
        Memo.clear();

        if (const std::optional<BackupSet> set = readListedBackupSet(backupFileName, problem)) {
            readable = true;
            std::vector<std::vector<std::string>> registryTexts;
            for (const auto& regFile : set->registryFiles) {
                ui::ProcessMessages();
                registryTexts.push_back(registryBackupLines(regFile));
            }
            std::string text;
            for (const auto& line : quarantineListing(*set, registryTexts, countText))
                text += line + "\r\n";
            Memo.setText(text);
        }
    }
    if (!readable) {
        warnUnusableBackup(problem);
        return;
    }
    shrinkList();
    Label23.setVisible(true);
    Memo.setVisible(true);
}

void TQuarantinePage::btnRestoreClick() {
    const int row = Quarantine.selectedIndex();
    if (row < 0)
        return;
    const std::string caption = Quarantine.itemText(row);
    std::string problem;
    bool readable = false;
    {
        const ui::DisabledWhileBusy busy(mainWindow());
        TWaitForm wait(mainWindow());
        wait.showNow();
        if (const std::optional<BackupSet> set = readListedBackupSet(caption, problem)) {
            readable = true;
            const std::string stamp = stampOfBackupFileName(caption);
            const BackupSet left = restoreBackupSet(layout_, stamp, *set, scope_);
            if (settleRestoredSet(layout_, stamp, *set, left))
                Quarantine.deleteRow(row);
            ShowQuarantineCount();
            btnRestore.setEnabled(Quarantine.selectedIndex() >= 0);
            hideContents();
        }
    }
    if (!readable)
        warnUnusableBackup(problem);
}

void TQuarantinePage::btnEmptyClick() {
    if (ui::messageBox("Are you sure you want to empty the quarantine?", "Warning", MB_YESNO | MB_ICONQUESTION) !=
        IDYES) {
        showQuarantinePictures();
        return;
    }
    DeleteFolderForced(layout_.folder());
    DeleteFileForced(layout_.indexFile());
    Quarantine.clear();
    lblQuarantine.setText("There are currently no objects in quarantine.");
    btnEmpty.setEnabled(false);
    btnRestore.setEnabled(false);
    totals_.ObjectsQuarantined = 0;
    if (showTotals_)
        showTotals_();
    hideContents();
    showQuarantinePictures();
}

void TQuarantinePage::hideContents() {
    Memo.clear();
    Label23.setVisible(false);
    Memo.setVisible(false);
    growList();
}

void TQuarantinePage::shrinkList() {
    ui::Rect list = Quarantine.bounds();
    if (list.bottom() > Memo.bounds().y) {
        list.height -= Memo.bounds().height + Label23.bounds().height;
        Quarantine.setBounds(list);
    }
}

void TQuarantinePage::growList() {
    ui::Rect list = Quarantine.bounds();
    if (list.bottom() < Memo.bounds().y) {
        list.height += Memo.bounds().height + Label23.bounds().height;
        Quarantine.setBounds(list);
    }
}

HWND TQuarantinePage::mainWindow() const { return ui::rootWindow(Quarantine.hwnd()); }
