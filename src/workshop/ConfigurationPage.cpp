#include "workshop/ConfigurationPage.h"

#include "system/RebootDelete.h"
#include "system/SystemQueries.h"
#include "system/SystemTools.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBox.h"
#include "ui/RootWindow.h"
#include "workshop/CheckOperations.h"
#include "workshop/ConfigurationTexts.h"
#include "workshop/InputQuery.h"

namespace {

// On a page 600 wide the button starts at x = 368 and, being 120 wide, ends at 488, clear of the
// browse button, which ends at 338.
constexpr int selectFromRight = 232;
const ui::FontSpec bold{.bold = true};

} // namespace

TConfigurationPage::TConfigurationPage(ui::Panel& page)
    : page_(page),
      lblHeading(page, "lblAdditionalOptions", "Additional Options", {10, 8, 300, 18}),
      lblRebootTitle(page, "lblRemoveOnReboot", "Remove file on reboot", {10, 38, 300, 16}),
      lblRebootText(page, "lblRemoveOnRebootText",
                    "If you are having problems with a file that cannot be removed from memory, Windows can be "
                    "setup to remove it on the next system reboot.",
                    {10, 56, 560, 30}),
      FileName(page, "FileName", {10, 90, 300, 21}),
      btnBrowse(page, "btnBrowse", "...", {314, 90, 24, 21}),
      btnSelect(page, "btnSelect", "Remove on Reboot", {page.bounds().width - selectFromRight, 88, 120, 25}),
      lblHomepageTitle(page, "lblHomepage", "Internet Explorer Homepage", {10, 134, 300, 16}),
      editHomepage(page, "editHomepage", {10, 154, 328, 21}, "about:blank"),
      lblServiceTitle(page, "lblDeleteService", "Delete A Service", {10, 198, 300, 16}),
      lblServiceText(page, "lblDeleteServiceText",
                     "After deleting a service from your system, you must reboot your computer for changes to take "
                     "effect.",
                     {10, 216, 560, 30}),
      btnDeleteService(page, "btnDeleteService", "Delete Service...", {10, 248, 110, 25}) {
    lblHeading.setFont({.size = 10, .bold = true});
    lblRebootTitle.setFont(bold);
    lblHomepageTitle.setFont(bold);
    lblServiceTitle.setFont(bold);
    btnBrowse.onClick = [this] { btnBrowseClick(); };
    btnSelect.onClick = [this] { btnSelectClick(); };
    btnDeleteService.onClick = [this] { btnDeleteServiceClick(); };
}

// Only x changes; the page's bounds must already be the new ones when this is called.
void TConfigurationPage::pageResized() {
    ui::Rect place = btnSelect.bounds();
    place.x = page_.bounds().width - selectFromRight;
    btnSelect.setBounds(place);
}

HWND TConfigurationPage::dialogOwner() const { return ui::rootWindow(page_.hwnd()); }

void TConfigurationPage::btnBrowseClick() {
    // A cancelled dialog leaves the typed name as it was.
    if (const auto chosen = ui::openFileDialog({.filter = "All files (*.*)|*.*"}, dialogOwner()))
        FileName.setText(*chosen);
}

void TConfigurationPage::btnSelectClick() {
    // Quotes go before the existence test, because a path with quotes around it names no file.
    const std::string path = fileNameForReboot(FileName.text());
    if (fileExists(path)) {
        // DeleteOnReboot does its work inside this argument, so the message is chosen by its
        // result.
        ui::messageBox(DeleteOnReboot(path) ? rebootDeleteScheduledText(path) : rebootDeleteFailedText(path),
                       "Delete On Reboot", MB_OK | MB_ICONWARNING);
    } else {
        ui::messageBox(rebootDeleteMissingText(path), "Delete On Reboot", MB_OK | MB_ICONWARNING);
    }
}

void TConfigurationPage::btnDeleteServiceClick() {
    if (!IsWin2000OrLater()) {
        ui::messageBox(NtOnlyFeatureText, "Warning", MB_OK | MB_ICONWARNING);
        return;
    }
    if (const auto name = inputQuery(dialogOwner(), "Delete Service", "Enter the service name:"))
        RunSystemTool(deleteServiceCommand(*name));
    ui::messageBox("Operation complete.", "Complete", MB_OK | MB_ICONINFORMATION);
}
