#include "update/LiveUpdatePage.h"

#include "components/ProgramFolder.h"
#include "components/WholeFile.h"
#include "settings/UpdateServer.h"
#include "system/FileOperations.h"
#include "system/SystemQueries.h"
#include "ui/MessageBox.h"
#include "ui/MessageLoop.h"
#include "update/HttpDownload.h"
#include "update/InstalledVersion.h"
#include "update/SignedManifest.h"

#include <climits>
#include <optional>

namespace {

using ui::Rect;

constexpr const char* noUpdateCaption = "No Update";
constexpr const char* waitingText = "Waiting for user action.";
constexpr const char* databaseSitePath = "/liveupdate/update.dat";
constexpr const char* damagedText = "The downloaded update is damaged and has not been installed. "
                                    "The current spyware database stays in use; please try again later.";

void tellNoConnection() {
    ui::messageBox("Unable to check for updates! Internet connection might be down.", noUpdateCaption,
                   MB_OK | MB_ICONINFORMATION);
}

void tellNoUpdate() {
    ui::messageBox("There is no update currently available.", noUpdateCaption, MB_OK | MB_ICONINFORMATION);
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
    const std::string versionFile = ProgramFolder() + "Version.dat";
    const std::string server = sources_.serverAddress();
    const std::string publisherKey = sources_.publisherKey ? sources_.publisherKey() : std::string();

    // With the publisher's key, the signed manifest decides before anything is
    // downloaded: a database the publisher signed long ago (a replay, a downgrade) has
    // a serial number no higher than the installed one's and is never fetched.
    std::optional<ManifestFile> expected;
    InstalledVersion version = readInstalledVersionFile(versionFile);
    int offeredSerial = 0;
    if (!publisherKey.empty()) {
        // The window answers while a slow server sends the manifest (up to its limits).
        const SignedManifest site =
            fetchSignedManifest(server, publisherKey, [](std::uint64_t, std::uint64_t) { ui::ProcessMessages(); });
        if (site.state == SignedManifest::State::Unreachable) {
            btnStartUpdate.setEnabled(true);
            tellNoConnection();
            return;
        }
        const ManifestFile* entry =
            site.state == SignedManifest::State::Valid ? site.manifest.file(databaseSitePath) : nullptr;
        if (!entry) {
            btnStartUpdate.setEnabled(true);
            refuse(damagedText);
            return;
        }
        offeredSerial = site.manifest.databaseSerial;
        if (offeredSerial == version.databaseSerial) {
            btnStartUpdate.setEnabled(true);
            lblUpdateStatus.setText(waitingText);
            tellNoUpdate();
            return;
        }
        if (offeredSerial < version.databaseSerial) {
            btnStartUpdate.setEnabled(true);
            refuse("The update server offers an older spyware database (serial number " +
                   std::to_string(offeredSerial) + ") than the one installed (serial number " +
                   std::to_string(version.databaseSerial) +
                   "), so it has not been installed. The current spyware database stays in use.");
            return;
        }
        expected = *entry;
    }

    const std::int64_t oldSize = GetFileSizeOf(installed);
    const std::string url = updateServerUrl(server, databaseSitePath);
    const bool downloaded =
        DownloadToFile(url, target, userDownloadLimits(databaseMaximumBytes),
                       [this](std::uint64_t received, std::uint64_t total) { UpdateProgress(received, total); });
    btnStartUpdate.setEnabled(true);
    // Read once: every check below looks at these bytes.
    std::optional<std::string> bytes = downloaded ? readWholeFile(target) : std::nullopt;
    if (!bytes) {
        DeleteFileForced(target);
        tellNoConnection();
        return;
    }
    if (!expected && static_cast<std::int64_t>(bytes->size()) == oldSize) {
        lblUpdateStatus.setText(waitingText);
        DeleteFileForced(target);
        tellNoUpdate();
        return;
    }
    // A file other than the manifest's (one of another release: mix and match) or one
    // the program cannot load never replaces the installed database: the first may be
    // older, the second would leave the program without its signatures.
    if ((expected && !matchesManifestFile(*expected, *bytes)) || !sources_.isSignatureDatabase(std::move(*bytes))) {
        DeleteFileForced(target);
        refuse(damagedText);
        return;
    }
    if (expected) {
        // The serial is kept before the database moves: a failure in between leaves it
        // too high, which refuses an update once too often, never an older database.
        const InstalledVersion before = version;
        version.databaseSerial = offeredSerial;
        if (!writeInstalledVersionFile(versionFile, version)) {
            DeleteFileForced(target);
            refuse("The update has not been installed: \"Version.dat\" in the program folder cannot be "
                   "written. The current spyware database stays in use.");
            return;
        }
        if (!MoveFileForced(target, installed))
            writeInstalledVersionFile(versionFile, before);
    } else {
        MoveFileForced(target, installed);
    }
    lblUpdateStatus.setText(
        "Live Update has completed successfully. Please restart the program for the changes to take effect.");
}

void LiveUpdatePage::refuse(const std::string& text) {
    lblUpdateStatus.setText(waitingText);
    ui::messageBox(text, noUpdateCaption, MB_OK | MB_ICONWARNING);
}

void LiveUpdatePage::UpdateProgress(std::uint64_t received, std::uint64_t total) {
    const auto clamped = [](std::uint64_t value) { return static_cast<int>(value > INT_MAX ? INT_MAX : value); };
    PBar.setRange(0, clamped(total));
    PBar.setPosition(clamped(received));
    if (total != 0)
        lblUpdateStatus.setText("Downloading, " + std::to_string(received * 100 / total) + "% done. Please wait...");
    ui::ProcessMessages();
}
