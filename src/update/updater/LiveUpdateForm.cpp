#include "update/updater/LiveUpdateForm.h"

#include "settings/IniFile.h"
#include "settings/UpdateServer.h"
#include "ui/MessageBox.h"
#include "ui/MessageLoop.h"
#include "update/HttpDownload.h"
#include "update/InstalledVersion.h"
#include "update/PublisherKey.h"
#include "update/PublisherSignature.h"
#include "update/SignedManifest.h"
#include "update/UpdateFolder.h"
#include "update/updater/HeldSetupFile.h"

#include <climits>

namespace {

using ui::Rect;

constexpr const char* caption = "Varnholt Live Update";
constexpr const char* nothingChanged = " Nothing has been changed.";

// Thrown by the progress handler to end a download the user cancelled.
struct DownloadCancelled {};

} // namespace

LiveUpdateForm::LiveUpdateForm(Options options)
    : Form({.className = "TVarnholtLiveUpdateForm", .caption = caption, .name = "LiveUpdateForm",
            .clientWidth = 400, .clientHeight = 120,
            .icon = LoadIconA(GetModuleHandleA(nullptr), "MAINICON")}),
      lblStatus(*this, "lblStatus", "", Rect{16, 16, 368, 32}),
      PBar(*this, "PBar", Rect{16, 54, 368, 18}),
      btnCancel(*this, "btnCancel", "Cancel", Rect{304, 84, 80, 26}),
      options_(std::move(options)) {
    btnCancel.onClick = [this] { cancelled_ = true; };
}

bool LiveUpdateForm::run(bool askFirst) {
    // What an earlier update left behind: its setup program ran from there.
    SweepStaleUpdateFolders(options_.temporaryFolder);
    if (askFirst && ui::messageBox("Do you want to download and install the newest version of Varnholt now?",
                                   caption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    const std::string publisherKey = PublisherKeyOf(options_.settingsFile);
    // A setup program runs with every right the user has: one that cannot be checked is
    // never started.
    if (publisherKey.empty())
        return fail("This copy of Varnholt has no publisher key, so a downloaded setup program cannot be "
                    "checked. Please install the newest version from the publisher's setup program.");

    show();
    lblStatus.setText("Checking the update server for the newest version...");
    ui::ProcessMessages();
    const std::string server = updateServerAddress(IniFile(options_.settingsFile));
    // Which setup program is the newest, and which bytes it has, only the publisher's
    // signed manifest says: any setup program ever signed would otherwise run again
    // (a replay that installs an older release).
    const SignedManifest site =
        fetchSignedManifest(server, publisherKey, [this](std::uint64_t, std::uint64_t) { stayResponsive(); });
    if (cancelled_) {
        hide();
        return false;
    }
    if (site.state == SignedManifest::State::Unreachable)
        return fail(std::string("The update server could not be reached. Please check your Internet connection "
                                "and try again later.") + nothingChanged);
    const ManifestFile* expected =
        site.state == SignedManifest::State::Valid ? site.manifest.file(setupProgramPath) : nullptr;
    if (!expected)
        return fail(std::string("The update server's release manifest does not carry the publisher's signature "
                                "or offers no setup program, so nothing has been downloaded.") + nothingChanged);
    const int installedRelease = readInstalledVersionFile(options_.versionFile).release;
    if (site.manifest.release <= installedRelease)
        return fail("The update server offers no newer version of Varnholt than the one installed (release " +
                    std::to_string(installedRelease) + "), so nothing has been downloaded." + nothingChanged);

    const Outcome outcome = downloadCheckAndStart(updateServerUrl(server, setupProgramPath), publisherKey, *expected);
    if (outcome.what == Outcome::Failed)
        return fail(outcome.text + nothingChanged);
    hide();
    return outcome.what == Outcome::Started;
}

// The update folder and the file in it are gone when this returns, unless the setup
// program runs from them.
LiveUpdateForm::Outcome LiveUpdateForm::downloadCheckAndStart(const std::string& url, const std::string& publisherKey,
                                                              const ManifestFile& expected) {
    lblStatus.setText("Downloading the newest version of Varnholt, please wait...");
    ui::ProcessMessages();
    UpdateFolder folder(options_.temporaryFolder);
    HeldSetupFile setup(folder.valid() ? folder.setupProgramPath() : std::string(), folder.security());
    if (!folder.valid() || !setup.isOpen())
        return {Outcome::Failed, "The newest version could not be saved in the temporary folder."};
    const bool downloaded = Download(
        url, userDownloadLimits(setupProgramMaximumBytes),
        [&setup](const char* data, std::size_t size) { return setup.write(data, size); },
        [this](std::uint64_t received, std::uint64_t total) { UpdateProgress(received, total); });
    if (cancelled_)
        return {Outcome::Cancelled, {}};
    if (!downloaded)
        return {Outcome::Failed, "The newest version could not be downloaded. Please check your Internet "
                                 "connection and try again later."};

    lblStatus.setText("Checking the publisher's signature...");
    btnCancel.setEnabled(false);
    ui::ProcessMessages();
    pause();
    // Both checks read the bytes through the held handle, the bytes that will run.
    const auto bytes = setup.finishWriting() ? setup.readAll(setupProgramMaximumBytes) : std::nullopt;
    if (!bytes || !DownloadedBytesAreSignedByPublisher(publisherKey, url, *bytes))
        return {Outcome::Failed, "The downloaded setup program does not carry the publisher's signature, so it "
                                 "has been deleted without being run."};
    // A setup program of another release that the publisher also signed (mix and match).
    if (!matchesManifestFile(expected, *bytes))
        return {Outcome::Failed, "The downloaded setup program is not the one the update server's signed release "
                                 "manifest names, so it has been deleted without being run."};

    lblStatus.setText("Starting the setup program...");
    ui::ProcessMessages();
    pause();
    // The update folder holds the setup program alone: the folder to start it in, so
    // that no DLL of another folder is found there.
    if (!setup.start(folder.path()))
        return {Outcome::Failed, "The setup program could not be started."};
    pause();
    return {Outcome::Started, {}};
}

void LiveUpdateForm::pause() const {
    if (options_.pauseForTesting)
        options_.pauseForTesting();
}

void LiveUpdateForm::UpdateProgress(std::uint64_t received, std::uint64_t total) {
    const auto clamped = [](std::uint64_t value) { return static_cast<int>(value > INT_MAX ? INT_MAX : value); };
    PBar.setRange(0, clamped(total));
    PBar.setPosition(clamped(received));
    if (total != 0)
        lblStatus.setText("Downloading the newest version of Varnholt, " + std::to_string(received * 100 / total) +
                          "% done...");
    stayResponsive();
}

void LiveUpdateForm::stayResponsive() {
    ui::ProcessMessages();
    if (cancelled_)
        throw DownloadCancelled{};
}

bool LiveUpdateForm::fail(const std::string& text) {
    hide();
    ui::messageBox(text, caption, MB_OK | MB_ICONWARNING);
    return false;
}

std::optional<LRESULT> LiveUpdateForm::handleMessage(UINT message, WPARAM, LPARAM) {
    // Closing the window is the Cancel button: the download in progress ends first.
    if (message == WM_CLOSE) {
        cancelled_ = true;
        return 0;
    }
    return std::nullopt;
}
