#pragma once
// The hosts-file editor of the workshop's Hosts page. The page keeps the file's lines
// itself and refills the list box once per change, so that a blocking list of tens of
// thousands of lines toggles as fast as a short one.
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Panel.h"

class THostsPage {
public:
    // hostsPath: the file the page edits.
    THostsPage(ui::Panel& page, std::string hostsPath);

    // Lays the parts out over the page's present size.
    void pageResized();

    // The page became current: show the path and load the file. A page that is only
    // visited while the window is made (Quietly) says nothing of a missing file: the
    // systems of the 95 family come without one.
    enum class Missing { Warn, Quietly };
    void pageShown(Missing missing = Missing::Warn);

    void btnDeleteLinesClick();
    void btnToggleLinesClick();
    void btnSelectAllClick();
    void btnOpenInNotepadClick();

private:
    std::vector<bool> selection() const;
    // Shows the lines and writes them to the file.
    void replaceLines(std::vector<std::string> lines);
    void showLines();

    ui::Panel& page_;
    std::string hostsPath_;
    // The file's lines as last read or written; only a list that was read is written back.
    std::vector<std::string> lines_;
    bool linesRead_ = false;

    ui::Label lblTitle;
    ui::Label lblLocation;

public:
    ui::Label lblHL;
    ui::ListBox HostsList;
    ui::Button btnDeleteLines;
    ui::Button btnToggleLines;
    ui::Button btnSelectAll;
    ui::Button btnOpenInNotepad;

private:
    ui::Label lblNote;
};
