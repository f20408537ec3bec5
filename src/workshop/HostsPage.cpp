#include "workshop/HostsPage.h"

#include <stdexcept>

#include "remediation/SystemOperations/SystemTools.h"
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
      HostsList(page, "HostsList", {}, {.multiSelect = true}),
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

void THostsPage::pageShown() {
    lblHL.setText(hostsPath_);
    const auto text = workshop::readTextFile(hostsPath_);
    if (!text) {
        ui::messageBox("Unable to find hosts file!", "Warning", MB_OK | MB_ICONWARNING);
        return;
    }
    showLines(splitLines(*text));
}

std::vector<std::string> THostsPage::lines() const {
    std::vector<std::string> all;
    for (int i = 0; i < HostsList.count(); ++i)
        all.push_back(HostsList.item(i));
    return all;
}

void THostsPage::showLines(const std::vector<std::string>& lines) {
    HostsList.clear();
    for (const std::string& line : lines)
        HostsList.addItem(line);
}

void THostsPage::writeBack() {
    const std::string path = lblHL.text();
    if (!workshop::writeTextFile(path, joinedLines(lines())))
        throw std::runtime_error("Cannot create file \"" + path + "\".");
}

void THostsPage::btnDeleteLinesClick() {
    std::vector<bool> selected;
    for (int i = 0; i < HostsList.count(); ++i)
        selected.push_back(HostsList.selected(i));
    showLines(withoutSelected(lines(), selected));
    writeBack();
}

void THostsPage::btnToggleLinesClick() {
    for (int i = 0; i < HostsList.count(); ++i) {
        if (!HostsList.selected(i))
            continue;
        const std::string toggled = toggledHostsLine(HostsList.item(i));
        HostsList.deleteItem(i);
        HostsList.insertItem(i, toggled);
    }
    writeBack();
}

void THostsPage::btnSelectAllClick() {
    for (int i = 0; i < HostsList.count(); ++i)
        HostsList.setSelected(i, true);
}

void THostsPage::btnOpenInNotepadClick() {
    workshop::openWithShell(SystemToolPath("notepad.exe"), quotedArgument(hostsPath_));
}
