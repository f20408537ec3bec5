#pragma once
// The "Quarantine" page: one row per backup set, the contents of the selected set,
// restoring a set and emptying the whole quarantine.
#include "look/PageLayout.h"
#include "remediation/Quarantine/BackupFile.h"
#include "remediation/Quarantine/QuarantineLayout.h"
#include "remediation/Quarantine/RestoreScope.h"
#include "settings/Statistics.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/VirtualListView.h"
#include "ui/Memo.h"
#include "ui/Panel.h"

#include <functional>
#include <optional>
#include <string>

class IniFile;

class TQuarantinePage {
public:
    // totals: the statistics the main window holds; showTotals puts the quarantined
    // total on the start page after emptying.
    TQuarantinePage(ui::Panel& page, const QuarantineLayout& layout, Statistics& totals,
                    std::function<void()> showTotals);

    // Fills the list from the set index, once at start.
    void LoadQuarantineList();
    // The label, the buttons and the pictures by the number of sets.
    void ShowQuarantineCount();
    // A new set of a repair: its backup file, its index entry (written when the index is
    // released) and its row. False when the backup file could not be written.
    bool WriteBackupSet(const std::string& stamp, const BackupSet& set, IniFile& index);
    // The empty or the full picture by the number of rows.
    void showQuarantinePictures();
    const QuarantineLayout& layout() const { return layout_; }
    // Where restores may write besides the sets' own objects (see RestoreScope).
    void setRestoreScope(RestoreScope scope) { scope_ = std::move(scope); }

    void QuarantineClick();
    void btnRestoreClick();
    void btnEmptyClick();

    ui::Image imgQuarantineEmpty;
    ui::Image imgQuarantineFull;
    ui::Label lblQuarantine;
    ui::VirtualListView Quarantine;
    ui::Label Label23;
    ui::Memo Memo;
    pagelayout::PageButton btnRestore;
    pagelayout::PageButton btnEmpty;

private:
    void addRow(const std::string& caption, const std::string& stamp);
    void showContents(const std::string& backupFileName);
    // The set a row names; nothing, with the reason in problem, when its name or its
    // backup file is damaged or the file cannot be read.
    std::optional<BackupSet> readListedBackupSet(const std::string& caption, std::string& problem) const;
    void hideContents();
    // The list view shares its lower part with the contents while they are shown.
    void shrinkList();
    void growList();
    HWND mainWindow() const;

    QuarantineLayout layout_;
    RestoreScope scope_;
    Statistics& totals_;
    std::function<void()> showTotals_;
};
