#include "update/LiveUpdatePage.h"

#include "components/ProgramFolder.h"
#include "system/FileOperations.h"
#include "system/SystemQueries.h"
#include "ui/MessageBox.h"
#include "ui/MessageLoop.h"
#include "update/HttpDownload.h"
#include "update/PublisherSignature.h"

#include <climits>

namespace {

using ui::Rect;

constexpr const char* noUpdateCaption = "No Update";
constexpr const char* waitingText = "Waiting for user action.";

void tellNoConnection() {
    ui::messageBox("Unable to check for updates! Internet connection might be down.", noUpdateCaption,
                   MB_OK | MB_ICONINFORMATION);
}

} // namespace

LiveUpdatePage::LiveUpdatePage(ui::Panel& page, Sources sources)
    : sources_(std::move(sources)),
      lblUpdateHeading(page, "lblUpdateHeading", "Live Update", Rect{10, 10, 580, 16}),
      Label20(page, "Label20",
              "Live Update downloads the newest spyware database from the update server. Please make sure "
              "that your Internet connection is working before you start the update, then press "
              "\"Start Update\". The new database is used from the next start of the program.",
              Rect{20, 34, 560, 48}),
      Label21(page, "Label21", "Progress", Rect{10, 100, 580, 16}),
      lblUpdateStatus(page, "lblUpdateStatus", "Live Update not started yet.", Rect{20, 124, 560, 32}),
      PBar(page, "PBar", Rect{20, 162, 560, 18}),
      btnStartUpdate(page, "btnStartUpdate", "Start Update", Rect{480, 455, 110, 32}) {
    btnStartUpdate.onClick = [this] { btnStartUpdateClick(); };
}

void LiveUpdatePage::btnStartUpdateClick() {
    btnStartUpdate.setEnabled(false);
    UpdateWindow(btnStartUpdate.hwnd());
    lblUpdateStatus.setText("Downloading and checking for update, please wait...");
    ui::ProcessMessages();

    const std::string installed = ProgramFolder() + "Varnholt.db";
    const std::string target = ProgramFolder() + "Varnholt.dbb";
    const std::int64_t oldSize = GetFileSizeOf(installed);
    const std::string url = sources_.serverAddress() + "/liveupdate/update.dat";
    const bool downloaded =
        DownloadToFile(url, target, userDownloadLimits(databaseMaximumBytes),
                       [this](std::uint64_t received, std::uint64_t total) { UpdateProgress(received, total); });
    btnStartUpdate.setEnabled(true);
    if (!downloaded || GetFileAttributesA(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
        tellNoConnection();
        return;
    }
    if (GetFileSizeOf(target) == oldSize) {
        lblUpdateStatus.setText(waitingText);
        DeleteFileForced(target);
        ui::messageBox("There is no update currently available.", noUpdateCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // A download that is not a loadable database would leave the program without its
    // signatures from the next start on, and one the publisher has not signed may name
    // any file or key for the next repair: neither replaces the installed one.
    const std::string publisherKey = sources_.publisherKey ? sources_.publisherKey() : std::string();
    if ((!publisherKey.empty() && !DownloadIsSignedByPublisher(publisherKey, url, target)) ||
        !sources_.isSignatureDatabase(target)) {
        lblUpdateStatus.setText(waitingText);
        DeleteFileForced(target);
        ui::messageBox("The downloaded update is damaged and has not been installed. "
                       "The current spyware database stays in use; please try again later.",
                       noUpdateCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    MoveFileForced(target, installed);
    lblUpdateStatus.setText(
        "Live Update has completed successfully. Please restart the program for the changes to take effect.");
}

void LiveUpdatePage::UpdateProgress(std::uint64_t received, std::uint64_t total) {
    const auto clamped = [](std::uint64_t value) { return static_cast<int>(value > INT_MAX ? INT_MAX : value); };
    PBar.setRange(0, clamped(total));
    PBar.setPosition(clamped(received));
    if (total != 0)
        lblUpdateStatus.setText("Downloading, " + std::to_string(received * 100 / total) + "% done. Please wait...");
    ui::ProcessMessages();
}
