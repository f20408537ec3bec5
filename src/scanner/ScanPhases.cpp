#include "scanner/ScanPhases.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>

#include "components/AsciiCase.h"
#include "components/PathParts.h"
#include "components/SpecialFolder.h"
#include "components/ProcessList.h"
#include "components/Wow64.h"
#include "findings/FindingText.h"
#include "scanner/CookieKey.h"
#include "scanner/ForeignFile.h"
#include "scanner/RegistryAccess.h"
#include "signatures/ChecksumMatches.h"
#include "signatures/FileChecksum.h"
#include "signatures/SignatureLookup.h"
#include "system/FileSystemState.h"
#include "system/ProcessOperations.h"

namespace {

bool namesFolderOf(const std::vector<std::string>& folders, const std::string& folder) {
    return std::any_of(folders.begin(), folders.end(),
                       [&folder](const std::string& each) { return upperAscii(each) == upperAscii(folder); });
}

// The shell's cookie folder, and the cookie folders of Internet Explorer on Vista to 11
// where they exist beside it: "Cookies" in the roaming application data (Vista to 8)
// and "INetCookies" in the local one (8.1 and later); each followed by its "Low"
// folder where there is one (Protected Mode's cookies, Vista to 11). Each once, in
// this order.
std::vector<std::string> cookieFolders() {
    std::vector<std::string> folders;
    if (std::string shell = specialFolderPath(CSIDL_COOKIES); !shell.empty())
        folders.push_back(std::move(shell));
    const std::pair<int, const char*> laterFolders[] = {
        {CSIDL_APPDATA, "\\Microsoft\\Windows\\Cookies"},
        {CSIDL_LOCAL_APPDATA, "\\Microsoft\\Windows\\INetCookies"},
    };
    for (const auto& [data, below] : laterFolders) {
        const std::string dataFolder = specialFolderPath(data);
        if (dataFolder.empty())
            continue;
        const std::string folder = dataFolder + below;
        if (!namesFolderOf(folders, folder) && folderExists(folder))
            folders.push_back(folder);
    }
    std::vector<std::string> withLow;
    for (const std::string& folder : folders) {
        withLow.push_back(folder);
        const std::string low = folder + "\\Low";
        if (!namesFolderOf(withLow, low) && folderExists(low))
            withLow.push_back(low);
    }
    return withLow;
}

// The entries of a folder matching a mask, in the order the file system lists them.
std::vector<std::string> entriesMatching(const std::string& folder, const std::string& mask) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA((folder + "\\" + mask).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.emplace_back(entry.cFileName);
    while (FindNextFileA(search, &entry));
    FindClose(search);
    return names;
}

} // namespace

std::vector<RunningProcess> RunningProcessSnapshot() {
    TProcessList list;  // an error creating the list is left to the caller
    std::vector<RunningProcess> snapshot;
    try {
        for (int i = 0; i < list.Count(); ++i) {
            const TProcess* process = list.Item(i);
            snapshot.push_back(RunningProcess{ProcessExecutablePath(*process), std::to_string(process->ProcessID())});
        }
    } catch (const std::exception&) {
        // The entries read so far make the snapshot.
    }
    return snapshot;
}

bool ScanPhases::nextItem(const std::string& text) {
    progress_.item(text);
    return running_();
}

std::vector<int> ScanPhases::profilesFor(std::string_view path) const {
    if (!needsEveryProfile(path))
        return {0};
    std::vector<int> profiles(environment_.folders.userProfiles.size());
    for (std::size_t i = 0; i < profiles.size(); ++i)
        profiles[i] = static_cast<int>(i);
    return profiles;
}

void ScanPhases::run(bool quickScan) {
    processes();
    cookies();
    progress_.show("Scanning for specific paths...");
    if (quickScan && running_())
        folders();
    progress_.show("Scanning for specific spyware locations...");
    if (quickScan && running_())
        fileLocations();
    progress_.show("Scanning for spyware registry keys...");
    if (running_())
        registryKeys();
    progress_.show("Scanning for spyware registry values...");
    if (running_())
        registryValues();
    progress_.flush();
}

void ScanPhases::processes() {
    progress_.show("Scanning processes in memory...");
    if (!running_())
        return;
    const std::vector<RunningProcess> snapshot = RunningProcessSnapshot();
    // The snapshot cannot open the two system processes, which always run.
    progress_.counters.runningProcesses = static_cast<std::int32_t>(snapshot.size()) + 2;
    const bool reportAll = environment_.settings.chkFullReport();
    const ProcessMatchChecks checks{
        [](const std::string& path) { return FileChecksum(path); },
        // A process of the real system folder is named by its Sysnative path under WOW64
        // (a 32-bit one reports SysWOW64), so a signature's system folder is named so too.
        [this](const std::string& folder) {
            return realSystemPath(ExpandPathPlaceholders(folder, 0, environment_.folders));
        }};
    for (const RunningProcess& process : snapshot) {
        if (!nextItem("Memory: " + fileNamePart(process.path)))
            break;
        if (auto match = MatchRunningProcess(process, environment_.signatures, matcher_, reportAll, checks))
            recorder_.record(*match);
    }
}

void ScanPhases::cookies() {
    const std::vector<std::string> folders = cookieFolders();
    if (folders.empty() || !running_())
        return;
    progress_.show("Scanning for Internet Explorer cookies...");
    for (const std::string& folder : folders)
        if (!cookiesIn(folder))
            return;
}

bool ScanPhases::cookiesIn(const std::string& folder) {
    const auto& names = environment_.signatures.SpywareCookieNames;
    for (const std::string& entry : entriesMatching(folder, "*@*.txt")) {
        if (!nextItem("Cookie: " + entry))
            return false;
        const std::string path = folder + "\\" + entry;
        const int byName = findSignature(names, &TSpywareCookieNames::CookieName, CookieKey(entry));
        if (byName >= 0) {
            const Match match{MatchKind::File, IgnoreKind::File, path, cookieFindingText(path),
                              std::string(names[static_cast<std::size_t>(byName)].ThreatName)};
            recorder_.recordIgnoredOrConfirmed(match, [&] { return IsForeignFile(path); });
        } else if (const TSpywareCookieStrings* content = cookieContentMatch(path)) {
            recorder_.record(
                {MatchKind::File, IgnoreKind::File, path, cookieFindingText(path), std::string(content->ThreatName)});
        }
    }
    return true;
}

const TSpywareCookieStrings* ScanPhases::cookieContentMatch(const std::string& cookiePath) {
    cookieSearch_.SetFilename(cookiePath);
    const TSpywareCookieStrings* found = nullptr;
    for (const TSpywareCookieStrings& record : environment_.signatures.SpywareCookieStrings) {
        cookieSearch_.SetPattern(std::string(record.Text));
        if (cookieSearch_.FindFirst() >= 0) {
            found = &record;
            break;
        }
    }
    cookieSearch_.SetFilename("");  // the cookie stays free for the browser and the repair
    return found;
}

void ScanPhases::folders() {
    for (const TSpywareFolder& record : environment_.signatures.SpywareFolders) {
        for (const int profile : profilesFor(record.Path)) {
            for (const std::string& folder : ExpandPathInEachHalf(record.Path, profile, environment_.folders)) {
                if (!nextItem("Path: " + folder))
                    return;
                if (folderExists(folder))
                    recorder_.record({MatchKind::Folder, IgnoreKind::Folder, folder, folderFindingText(folder),
                                      std::string(record.ThreatName)});
            }
        }
        if (!running_())
            return;
    }
}

void ScanPhases::fileLocations() {
    for (const TSpywareFile& record : environment_.signatures.SpywareFiles) {
        if (record.Folder.empty())
            continue;
        for (const int profile : profilesFor(record.Folder)) {
            for (const std::string& folder : ExpandPathInEachHalf(record.Folder, profile, environment_.folders)) {
                const std::string path = std::string(folder).append("\\").append(record.FileName);
                if (!nextItem(path))
                    return;
                if (fileExists(path) && (record.MD5.empty() || ChecksumMatches(FileChecksum(path), record.MD5)))
                    recorder_.record({MatchKind::File, IgnoreKind::File, path, fileFindingText(path),
                                      std::string(record.ThreatName)});
            }
        }
    }
}

void ScanPhases::registryKeys() {
    for (const TSpywareRegistryKey& record : environment_.signatures.SpywareRegistryKeys) {
        const std::string keyPath(record.KeyPath);
        if (!nextItem("Registry key: " + keyPath))
            return;
        // Under WOW64 a redirected key is looked for in both halves; the 64-bit one's
        // finding carries the mark in its path.
        const std::string subkey = SubKeyOfPath(keyPath);
        for (const RegistryView view : registryViewsOf(RegistryRootOfPath(keyPath), subkey)) {
            if (!RegistryKeyOpens(RootKeyOfPath(keyPath), subkey, view))
                continue;
            const std::string markedPath = withRegistryViewMark(keyPath, view);
            recorder_.record({MatchKind::Registry, IgnoreKind::RegistryKey, markedPath,
                              registryKeyFindingText(markedPath), std::string(record.ThreatName)});
        }
    }
}

void ScanPhases::registryValues() {
    for (const TSpywareRegistryValue& record : environment_.signatures.SpywareRegistryValues) {
        const RegistryValuePlace place = SplitRegistryValuePath(record.ValuePath);
        const std::string shownKey = ShownKeyPath(place);
        if (!nextItem("Registry value: \"" + place.valueName + "\" in \"" + shownKey + "\""))
            return;
        for (const RegistryView view : registryViewsOf(place.root, place.subkey())) {
            const RegistryValueRead value =
                ReadRegistryValue(registryRootHandle(place.root), place.subkey(), place.valueName, view);
            if (!value.exists)
                continue;
            Match match{MatchKind::Registry,
                        IgnoreKind::RegistryValue,
                        withRegistryViewMark(std::string(record.ValuePath), view),
                        withRegistryViewMark(registryValueFindingText(place.valueName, shownKey), view),
                        std::string(record.ThreatName),
                        !record.Data.empty()};
            recorder_.recordIgnoredOrConfirmed(match,
                                               [&] { return record.Data.empty() || value.text == record.Data; });
        }
    }
}
