#pragma once
// The hosts-file editor of the workshop's Hosts page.
#include <string>

#include "ui/Button.h"
#include "ui/Label.h"
#include "workshop/ListBoxExtent.h"
#include "ui/Panel.h"

class THostsPage {
public:
    // hostsPath: the file the page edits.
    THostsPage(ui::Panel& page, std::string hostsPath);

    // Lays the parts out over the page's present size.
    void pageResized();

    // The page became current: show the path and load the file.
    void pageShown();

    void btnDeleteLinesClick();
    void btnToggleLinesClick();
    void btnSelectAllClick();
    void btnOpenInNotepadClick();

private:
    std::vector<std::string> lines() const;
    void showLines(const std::vector<std::string>& lines);
    void writeBack();

    ui::Panel& page_;
    std::string hostsPath_;

    ui::Label lblTitle;
    ui::Label lblLocation;

public:
    ui::Label lblHL;
    WideListBox HostsList;
    ui::Button btnDeleteLines;
    ui::Button btnToggleLines;
    ui::Button btnSelectAll;
    ui::Button btnOpenInNotepad;

private:
    ui::Label lblNote;
};
