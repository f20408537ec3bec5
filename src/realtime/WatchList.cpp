#include "realtime/WatchList.h"

#include "components/AsciiCase.h"

namespace {

constexpr const char* currentVersion = "Software\\Microsoft\\Windows\\CurrentVersion\\";
constexpr const char* ntCurrentVersion = "Software\\Microsoft\\Windows NT\\CurrentVersion\\";
constexpr const char* explorerMain = "Software\\Microsoft\\Internet Explorer\\Main";

// Each key as it is, followed by its 64-bit half where Windows keeps one.
std::vector<Watch> withTheOtherHalf(const std::vector<Watch>& watches) {
    std::vector<Watch> both;
    for (const Watch& watch : watches) {
        both.push_back(watch);
        if (isRedirectedKey(watch.root, watch.path)) {
            both.push_back(watch);
            both.back().view = RegistryView::Bits64;
        }
    }
    return both;
}

} // namespace

std::vector<Watch> protectedSettings(const std::string& hostsPath, bool bothHalves) {
    std::vector<Watch> watches;
    for (const RegistryRoot root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser})
        for (const char* autostart : {"Run", "RunOnce", "RunServices"})
            watches.push_back({WatchKind::Values, root, std::string(currentVersion) + autostart});
    watches.push_back(
        {WatchKind::Values, RegistryRoot::LocalMachine, std::string(ntCurrentVersion) + "Winlogon", {"Shell", "Userinit"}});
    watches.push_back(
        {WatchKind::Values, RegistryRoot::LocalMachine, std::string(ntCurrentVersion) + "Windows", {"AppInit_DLLs"}});
    for (const RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine})
        watches.push_back({WatchKind::Values, root, explorerMain,
                           {"Start Page", "Search Page", "Search Bar", "Default_Page_URL", "Default_Search_URL"}});
    watches.push_back({WatchKind::Subkeys, RegistryRoot::LocalMachine,
                       std::string(currentVersion) + "Explorer\\Browser Helper Objects"});
    watches.push_back({WatchKind::Values, RegistryRoot::LocalMachine, "Software\\Microsoft\\Internet Explorer\\Toolbar"});
    if (bothHalves)
        watches = withTheOtherHalf(watches);
    watches.push_back({WatchKind::File, RegistryRoot::LocalMachine, hostsPath});
    return watches;
}

std::string watchPlace(const Watch& watch) {
    if (watch.kind == WatchKind::File)
        return watch.path;
    return withRegistryViewMark(std::string(registryRootName(watch.root)) + "\\" + watch.path, watch.view);
}

bool watchesItem(const Watch& watch, const std::string& item) {
    if (watch.kind != WatchKind::Values || watch.valueNames.empty())
        return true;
    for (const std::string& name : watch.valueNames)
        if (upperAscii(name) == upperAscii(item))
            return true;
    return false;
}
