#include "workshop/HostsPage.h"

#include "components/SystemError.h"
#include "components/TextLines.h"
#include "components/WholeFile.h"
#include "settings/FileReplace.h"
#include "system/SystemTools.h"
#include "ui/MessageBox.h"
#include "workshop/ConfigurationTexts.h"
#include "workshop/HostsLines.h"
#include "workshop/ShellActions.h"
#include "workshop/WorkshopTexts.h"

THostsPage::THostsPage(ui::Panel& page, std::string hostsPath)
    : page_(page), hostsPath_(std::move(hostsPath)),
      lblTitle(page, "lblHostsTitle", "Hosts file manager", {10, 8, 300, 16}),
      lblLocation(page, "lblHostsLocation", "Hosts file location:", {10, 28, 110, 16}),
      lblHL(page, "lblHL", "(unavailable)", {}),
      HostsList(page, "HostsList", {}, {.multiSelect = true, .horizontalScrollBar = true}),
      btnDeleteLines(page, "btnDeleteLines", "Delete line(s)", {}),
      btnToggleLines(page, "btnToggleLines", "Toggle line(s)", {}),
      btnSelectAll(page, "btnSelectAll", "Select All", {}),
      btnOpenInNotepad(page, "btnOpenInNotepad", "Open in Notepad", {}),
      lblNote(page, "lblHostsNote", "NOTE: Changes to your hosts file take effect after you restart your browser.",
              {}) {
    lblTitle.setFont({.bold = true});
    pageResized();
    btnDeleteLines.onClick = [this] { btnDeleteLinesClick(); };
    btnToggleLines.onClick = [this] { btnToggleLinesClick(); };
    btnSelectAll.onClick = [this] { btnSelectAllClick(); };
    btnOpenInNotepad.onClick = [this] { btnOpenInNotepadClick(); };
}

void THostsPage::pageResized() {
    const ui::Rect page = page_.bounds();
    const int buttonsY = page.height - 60;
    lblHL.setBounds({124, 28, page.width - 134, 16});
    HostsList.setBounds({10, 48, page.width - 20, buttonsY - 56});
    ui::Button* buttons[] = {&btnDeleteLines, &btnToggleLines, &btnSelectAll, &btnOpenInNotepad};
    for (int i = 0; i < 4; ++i)
        buttons[i]->setBounds({10 + i * 108, buttonsY, 100, 25});
    lblNote.setBounds({10, buttonsY + 33, page.width - 20, 16});
}

void THostsPage::pageShown(Missing missing) {
    lblHL.setText(hostsPath_);
    const auto text = readWholeFile(hostsPath_);
    linesRead_ = text.has_value();
    btnDeleteLines.setEnabled(linesRead_);
    btnToggleLines.setEnabled(linesRead_);
    if (!text) {
        if (missing == Missing::Warn)
            ui::messageBox("Unable to find hosts file!", "Warning", MB_OK | MB_ICONWARNING);
        return;
    }
    lines_ = splitLines(*text);
    showLines();
}

std::vector<bool> THostsPage::selection() const {
    std::vector<bool> selected(lines_.size(), false);
    for (const int index : HostsList.selectedIndexes())
        if (index >= 0 && static_cast<std::size_t>(index) < selected.size())
            selected[static_cast<std::size_t>(index)] = true;
    return selected;
}

void THostsPage::showLines() {
    const HWND list = HostsList.hwnd();
    const auto top = SendMessageA(list, LB_GETTOPINDEX, 0, 0);
    HostsList.setRedraw(false);
    HostsList.clear();
    SendMessageA(list, LB_INITSTORAGE, lines_.size(), 0);
    for (const std::string& line : lines_)
        HostsList.addItem(line);
    SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    HostsList.setRedraw(true);
}

// The list changes only after the file took it: a file that cannot be written (read-only,
// held open, a folder without the right to write) keeps its old lines, the page goes on
// showing them and the user is told why.
void THostsPage::replaceLines(std::vector<std::string> lines) {
    if (!linesRead_)
        return;
    const std::string path = lblHL.text();
    if (!writeFileReplacing(path, joinedLines(lines))) {
        const DWORD error = GetLastError();
        ui::messageBox("The hosts file \"" + path + "\" could not be written: " + systemErrorMessage(error) +
                           ". It has not been changed.",
                       "Warning", MB_OK | MB_ICONWARNING);
        return;
    }
    lines_ = std::move(lines);
    showLines();
}

void THostsPage::btnDeleteLinesClick() { replaceLines(withoutSelected(lines_, selection())); }

void THostsPage::btnToggleLinesClick() { replaceLines(withSelectedToggled(lines_, selection())); }

void THostsPage::btnSelectAllClick() {
    for (int i = 0; i < HostsList.count(); ++i)
        HostsList.setSelected(i, true);
}

void THostsPage::btnOpenInNotepadClick() {
    workshop::openWithShell(SystemToolPath("notepad.exe"), quotedArgument(hostsPath_));
}
