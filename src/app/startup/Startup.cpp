#include "app/startup/Startup.h"

#include "app/startup/VersionFile.h"
#include "components/ActiveMonitorNames.h"
#include "components/ProgramFolder.h"
#include "components/WholeFile.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/Statistics.h"
#include "settings/UpdateServer.h"
#include "ui/MessageBox.h"
#include "update/HttpDownload.h"
#include "update/PublisherKey.h"
#include "update/SignedManifest.h"
#include "update/UpdateFolder.h"

#include <windows.h>

namespace {

std::string updateServer() {
    const IniFile settings(SettingsFileName());
    return updateServerAddress(settings);
}

// The newest release the server offers; 0 when it cannot say. With the publisher's key
// only the signed manifest counts: "version.txt" is signed on its own, so an old copy
// of it (or none) would raise the offer at every start or hide a new release. Every
// request waits no longer than `budget` allows.
int availableRelease(const DownloadBudget& budget) {
    const std::string publisherKey = PublisherKeyOf(SettingsFileName());
    if (!publisherKey.empty()) {
        const SignedManifest site = fetchSignedManifest(updateServer(), publisherKey, budget);
        return site.state == SignedManifest::State::Valid ? site.manifest.release : 0;
    }
    const std::string downloaded = ProgramFolder() + "Version2.dat";
    // Without a fresh download there is nothing to compare, not even an old copy.
    if (!DownloadToFile(updateServerUrl(updateServer(), "/version.txt"), downloaded,
                        budget.limits(versionFileMaximumBytes)))
        return 0;
    const int available = versionNumberOf(readWholeFile(downloaded).value_or(std::string()));
    DeleteFileA(downloaded.c_str());
    return available;
}

} // namespace

// A hidden window (minimised to the tray) cannot be brought forward from here, nor shown
// reliably by another process: the running window is asked to come back itself. This
// process, started by the user, may hand the foreground on (2000 and later ask for it).
bool HandOverToRunningInstance() {
    HWND running = FindWindowA(mainWindowClass, nullptr);
    if (!running)
        return false;
    using AllowForeground = BOOL(WINAPI*)(DWORD);
    if (const auto allow = reinterpret_cast<AllowForeground>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "AllowSetForegroundWindow")))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(running, &owner);
        allow(owner);
    }
    PostMessageA(running, RegisterWindowMessageA(restoreWindowMessageName), 0, 0);
    return true;
}

void PerformFirstRunActions(const DownloadBudget& budget) {
    IniFile settings(SettingsFileName());
    if (!settings.readBool(generalSection, "FirstRun", true))
        return;
    // The setup program may have written the installed database's serial already.
    const std::string versionFile = ProgramFolder() + "Version.dat";
    InstalledVersion version = readInstalledVersionFile(versionFile);
    version.release = versionNumberOf(installedVersionText);
    writeInstalledVersionFile(versionFile, version);
    settings.writeBool(generalSection, "FirstRun", false);
    // The server counts first runs; the answer is of no use here, so none of it is read.
    HttpGet(updateServerUrl(updateServerAddress(settings), "/live.txt"), budget.limits(0));
}

bool OfferNewerVersion(const DownloadBudget& budget) {
    const int available = availableRelease(budget);
    const int installed = versionNumberOf(readWholeFile(ProgramFolder() + "Version.dat").value_or(std::string()));
    if (installed >= available)
        return false;
    if (ui::messageBox("A new, updated version is available! Would you like to download it and install it now?",
                       "Download Updated Version", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    const auto started = reinterpret_cast<INT_PTR>(ShellExecuteA(
        nullptr, "open", (ProgramFolder() + "LiveUpdate.exe").c_str(), "/autodownload", "", SW_SHOWNORMAL));
    if (started > 32)
        return true;
    // Without the updater the program would end with nothing to show for the user's yes.
    ui::messageBox("The updater \"LiveUpdate.exe\" could not be started, so the new version cannot be installed "
                   "now. Please install it with the setup program from the publisher; Varnholt starts as it is.",
                   "Warning", MB_OK | MB_ICONWARNING);
    return false;
}

StartupDecision RunStartupChecks(const StartupSeams& seams) {
    if (!IsAdministrator(seams.groupCheck)) {
        ui::messageBox("You must be logged in as a system administrator to run this program!", "Warning",
                       MB_OK | MB_ICONWARNING);
        return StartupDecision::Exit;
    }
    if (HandOverToRunningInstance())
        return StartupDecision::Exit;
    // The folder a setup program ran from could not be removed while it ran.
    SweepStaleUpdateFolders(TemporaryFolder());
    // Settings file, version files and network fail silently: start-up goes on. The
    // server gets one time for both requests together.
    const DownloadBudget network(startupNetworkMilliseconds);
    try {
        PerformFirstRunActions(network);
    } catch (...) {
    }
    try {
        if (OfferNewerVersion(network))
            return StartupDecision::Exit;
    } catch (...) {
    }
    return StartupDecision::CreateMainWindow;
}
