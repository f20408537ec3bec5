#include "remediation/IgnoreListPage.h"

#include "remediation/IgnoreCandidate.h"
#include "remediation/IgnoreFile.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/Statistics.h"
#include "system/FileSystemState.h"
#include "ui/MessageBox.h"

namespace {

constexpr const char* noItems = "There are no items in your ignore list";

// Tells whether the object meets the candidate's condition; RequiredObject::None passes without a
// look at the disk, so processes and registry entries can be added whether or not they still
// exist.
bool exists(const std::string& path, RequiredObject required) {
    switch (required) {
    case RequiredObject::ExistingFile: return fileExists(path);
    case RequiredObject::ExistingFolder: return folderExists(path);
    case RequiredObject::None: break;
    }
    return true;
}

void information(const std::string& text) { ui::messageBox(text, "Information", MB_OK | MB_ICONINFORMATION); }

} // namespace

TIgnoreListPage::TIgnoreListPage(const ui::Window& ignorePage, ReportTree& report, IgnoreLists& lists,
                                 std::string ignoreFile, Callbacks callbacks)
    : report_(report),
      lists_(lists),
      ignoreFile_(std::move(ignoreFile)),
      callbacks_(std::move(callbacks)),
      lblIgnoreHeading(ignorePage, "lblIgnoreHeading", "Objects that scans do not report:", {10, 12, 580, 16}),
      IgnoredList(ignorePage, "IgnoredList", {10, 40, 580, 355}, {.checkBoxes = true}),
      lblIgnoreStatus(ignorePage, "lblIgnoreStatus", noItems, {10, 405, 580, 16}),
      btnSelectAllIgnore(ignorePage, "btnSelectAllIgnore", "Select All", {270, 455, 100, 32}),
      btnRemoveFromIgnore(ignorePage, "btnRemoveFromIgnore", "Remove", {380, 455, 100, 32}),
      btnEmptyIgnoreList(ignorePage, "btnEmptyIgnoreList", "Empty List", {490, 455, 100, 32}) {
    IgnoredList.addColumn("Name", 330);
    IgnoredList.addColumn("Type", 90);
    IgnoredList.addColumn("Description", 135);
    btnSelectAllIgnore.onClick = [this] { btnSelectAllIgnoreClick(); };
    btnRemoveFromIgnore.onClick = [this] { btnRemoveFromIgnoreClick(); };
    btnEmptyIgnoreList.onClick = [this] { btnEmptyIgnoreListClick(); };
    updateButtons();
}

void TIgnoreListPage::addRow(const std::string& key, IgnoreKind kind, const std::string& description) {
    IgnoredList.addRow({key, std::string(ignoreTypeTextOf(kind)), description});
}

void TIgnoreListPage::showCount(std::size_t count) {
    lblIgnoreStatus.setText(count == 0 ? std::string(noItems)
                                       : "There are " + formatCount(static_cast<long long>(count), userThousandsSeparator()) +
                                             " item(s) in your ignore list");
}

void TIgnoreListPage::updateButtons() {
    const bool rows = IgnoredList.count() > 0;
    btnRemoveFromIgnore.setEnabled(rows);
    btnSelectAllIgnore.setEnabled(rows);
    btnEmptyIgnoreList.setEnabled(rows);
}

void TIgnoreListPage::LoadIgnoreList() {
    IgnoredList.clear();
    std::vector<ui::ListRow> rows;
    for (const IgnoreEntry& entry : readIgnoreFile(IniFile(ignoreFile_), lists_))
        rows.push_back({entry.key, std::string(ignoreTypeTextOf(entry.kind)), entry.description});
    IgnoredList.addRows(std::move(rows));
    updateButtons();
    showCount(lists_.total());
}

void TIgnoreListPage::btnIgnoreSelectedClick() {
    IniFile file(ignoreFile_);
    int added = 0;
    for (const ReportTree::Finding& finding : report_.checkedFindings()) {
        const auto candidate = ignoreCandidateOf(finding.text);
        if (!candidate || !exists(candidate->key, candidate->required))
            continue;
        // False for a key already listed, so a repeated object gets neither a second row nor a
        // place in the count: checked findings for C:\a.exe and C:\A.EXE add one item.
        if (addIgnoreEntry(file, lists_, {candidate->kind, candidate->key, finding.threatText})) {
            ++added;
            addRow(candidate->key, candidate->kind, finding.threatText);
        }
    }
    updateButtons();
    // The lists already hold the new keys; a file that cannot be written would lose
    // them at the next start, so that is worth a word.
    if (!file.close())
        ui::messageBox("Unable to save the ignore list to the file!", "Warning", MB_OK | MB_ICONWARNING);
    report_.removeCheckedFindings();
    showCount(static_cast<std::size_t>(IgnoredList.count()));
    information(std::to_string(added) + " item(s) have been added to your ignore list.");
    // The callback may be unset, and calling an empty std::function would throw.
    if (report_.empty() && callbacks_.returnToStartPage)
        callbacks_.returnToStartPage();
}

void TIgnoreListPage::btnRemoveFromIgnoreClick() {
    if (IgnoredList.count() == 0)
        return;
    std::size_t removed = 0;
    {
        IniFile file(ignoreFile_);
        const std::vector<ui::ListRow> ticked = IgnoredList.takeCheckedRows();
        removed = ticked.size();
        // From the last row up: the sorted key lists then lose mostly their last keys,
        // which moves little (100,000 rows from the top took four times as long).
        for (auto row = ticked.rbegin(); row != ticked.rend(); ++row)
            removeIgnoreEntry(file, lists_, ignoreKindOfTypeText(row->at(1)), row->front());
    }
    showCount(lists_.total());
    updateButtons();
    if (removed == 0)
        information("You must select at least one item from the list to use this command.");
    else
        information(formatCount(static_cast<long long>(removed), userThousandsSeparator()) +
                    " item(s) have been successfully removed from your ignore list.");
}

void TIgnoreListPage::btnSelectAllIgnoreClick() { IgnoredList.checkAll(); }

void TIgnoreListPage::btnEmptyIgnoreListClick() {
    if (ui::messageBox("Are you sure you want to remove all items from your ignore list?", "Empty Ignore List",
                       MB_YESNO | MB_ICONQUESTION) != IDYES ||
        IgnoredList.count() == 0)
        return;
    // The removal handler does the work on the ticked rows, so its closing message with the number
    // removed appears here too.
    btnSelectAllIgnoreClick();
    btnRemoveFromIgnoreClick();
}
