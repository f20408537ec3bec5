// Loading the program's largest settings files into their pages, as the main window's
// creation does: LoadIgnoreList fills the ignore lists and the rows of IgnoredList,
// LoadQuarantineList the rows of Quarantine (SettingsCorpus.h); then every ignore entry
// is ticked and removed, as "Empty List" does after its question.
//   settings_pages_bench FOLDER     (the folder with its trailing backslash)
// prints "ignore-page <seconds> <rows>", "quarantine-page <seconds> <rows>" and
// "ignore-remove-all <seconds> <rows left>".
#include "SettingsCorpus.h"

#include "remediation/IgnoreListPage.h"
#include "remediation/Quarantine/QuarantinePage.h"
#include "settings/Statistics.h"
#include "ui/Form.h"
#include "ui/MessageBox.h"
#include "ui/Panel.h"
#include "ui/TreeView.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: settings_pages_bench FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    writeSettingsCorpus(folder);

    ui::Form form({.className = "VarnholtSettingsPagesBench", .caption = "Settings pages benchmark",
                   .clientWidth = 600, .clientHeight = 501});
    ui::Panel ignorePage(form, "IgnoreList", {0, 0, 600, 501}, RGB(255, 255, 255));
    ui::Panel quarantinePage(form, "Quarantine", {0, 0, 600, 501}, RGB(255, 255, 255));
    ui::TreeView report(form, "Report", {0, 0, 10, 10});
    ReportTree tree(report);
    IgnoreLists lists;
    TIgnoreListPage ignore(ignorePage, tree, lists, folder + "Ignore.ini", {});
    Statistics totals;
    TQuarantinePage quarantine(quarantinePage, QuarantineLayout{folder}, totals, [] {});

    auto start = nowNanoseconds();
    ignore.LoadIgnoreList();
    std::printf("ignore-page %.3f %d\n", secondsSince(start), ignore.IgnoredList.count());

    start = nowNanoseconds();
    quarantine.LoadQuarantineList();
    std::printf("quarantine-page %.3f %d\n", secondsSince(start), quarantine.Quarantine.count());

    ui::setMessageBoxResponder([](const std::string&, const std::string&, UINT) { return IDOK; });
    start = nowNanoseconds();
    ignore.btnSelectAllIgnoreClick();
    ignore.btnRemoveFromIgnoreClick();
    std::printf("ignore-remove-all %.3f %d\n", secondsSince(start), ignore.IgnoredList.count());
    return 0;
}
