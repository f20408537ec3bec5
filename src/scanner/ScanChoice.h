#pragma once
// The scan choice of the start page: quick, full or custom scan, the folder of a custom
// scan with its "Browse" link, and Next.
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/RadioButton.h"

class ScanChoice {
public:
    explicit ScanChoice(ui::Panel& page);

    ui::RadioButton chkQuick;
    ui::RadioButton chkComplete;
    ui::RadioButton chkSelect;
    // Shows the folder a custom scan walks.
    ui::Edit edtScanFolder;
    ui::LinkLabel lblSelect;
    ui::Button btnNext;

private:
    ui::Label heading_;
    ui::Label quickText_;
    ui::Label completeText_;
    ui::Label selectText_;
};
