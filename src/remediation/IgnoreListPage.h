#pragma once
// The IgnoreList page (page 4, "Ignored Objects"): the entries of "Ignore.ini" with
// their kind and description, and removing them; and btnIgnoreSelected of the Report
// page, which puts the ticked findings on the list.
#include "findings/ReportTree.h"
#include "look/PageLayout.h"
#include "remediation/IgnoreLists.h"
#include "ui/Label.h"
#include "ui/VirtualListView.h"

#include <functional>
#include <string>

class TIgnoreListPage {
public:
    struct Callbacks {
        // Back to page 0 once the results are empty: navigation buttons and the scan
        // scheduler enabled again, btnStop shown, btnStop2 and btnStop3 hidden.
        std::function<void()> returnToStartPage;
    };

    // lists: the main window's five lists, which the scan consults; ignoreFile: the
    // program folder's "Ignore.ini".
    TIgnoreListPage(const ui::Window& ignorePage, ReportTree& report, IgnoreLists& lists, std::string ignoreFile,
                    Callbacks callbacks);

    // Fills the five lists and the page from the file (at the main window's creation).
    void LoadIgnoreList();
    // The main window's first show: the buttons follow the number of rows.
    void updateButtons();

    void btnIgnoreSelectedClick();
    void btnRemoveFromIgnoreClick();
    void btnSelectAllIgnoreClick();
    void btnEmptyIgnoreListClick();

private:
    void addRow(const std::string& key, IgnoreKind kind, const std::string& description);
    void showCount(std::size_t count);

    ReportTree& report_;
    IgnoreLists& lists_;
    std::string ignoreFile_;
    Callbacks callbacks_;
    pagelayout::Heading lblIgnoreHeading;

public:
    ui::VirtualListView IgnoredList;
    ui::Label lblIgnoreStatus;
    pagelayout::PageButton btnSelectAllIgnore;
    pagelayout::PageButton btnRemoveFromIgnore;
    pagelayout::PageButton btnEmptyIgnoreList;
};
