#pragma once
// The workshop's Configuration page: remove a file at the next reboot, the start page
// the scan compares with, and the deletion of a service.
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/Panel.h"

class TConfigurationPage {
public:
    explicit TConfigurationPage(ui::Panel& page);

    // Keeps the select button 232 pixels left of the page's right edge.
    void pageResized();

    void btnBrowseClick();
    void btnSelectClick();
    void btnDeleteServiceClick();

private:
    HWND dialogOwner() const;

    ui::Panel& page_;
    ui::Label lblHeading;
    ui::Label lblRebootTitle;
    ui::Label lblRebootText;

public:
    ui::Edit FileName;
    ui::Button btnBrowse;
    ui::Button btnSelect;

private:
    ui::Label lblHomepageTitle;

public:
    ui::Edit editHomepage;

private:
    ui::Label lblServiceTitle;
    ui::Label lblServiceText;

public:
    ui::Button btnDeleteService;
};
