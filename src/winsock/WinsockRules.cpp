/*
 * Builds the full set of data the repair tool works by on one Windows release, so that the code
 * using it needs few release checks of its own. winsockRulesFor turns the version code into a
 * family and hands over to ntRules or nineXRules, which settle the differences between releases
 * within that family.
 */
#include "winsock/WinsockRules.h"

#include "winsock/StockHosts.h"

namespace {

// Ends in a backslash because libraryPath appends the entry number directly: "000000000001" gives
// the key "...\Catalog_Entries\000000000001".
const std::string nameSpaceEntries =
    "SYSTEM\\CurrentControlSet\\Services\\WinSock2\\Parameters\\NameSpace_Catalog5\\Catalog_Entries\\";
const std::string autodialKey = "System\\CurrentControlSet\\Services\\Winsock\\Autodial";

WinsockValue libraryPath(const std::string& entry, const std::string& stock) {
    return {nameSpaceEntries + entry, "LibraryPath", stock};
}

// Expects code 5 or 6. The tests are not symmetrical: whatever is not 5 gets the XP values and
// scripts, but only 6 turns on the TCP stack reset.
WinsockRules ntRules(int versionCode, const WindowsFolders& folders) {
    const bool windows2000 = versionCode == 5;
    WinsockRules rules{.family = WinsockFamily::Nt,
                       .backupHeader = windows2000 ? "Windows 2000" : "Windows XP",
                       .acceptedHeaders = {"Windows 2000", "Windows XP"},
                       .values = {},
                       .askEveryRepairRun = false,
                       .requiresTransports = true,
                       .releaseIpCommand = "ipconfig /release *",
                       .resetsTcpStack = versionCode == 6,
                       .hostsPath = folders.system + "\\drivers\\etc\\hosts",
                       .stockHosts = stockHostsFile(WinsockFamily::Nt),
                       .registryScripts = {}};
    // Both releases list the same three keys in the same order and differ only in stock data,
    // which is why each can accept the other's backup header. The variable %SystemRoot% stays as
    // written, since the registry text it is compared with is returned unexpanded.
    if (windows2000) {
        rules.values = {libraryPath("000000000001", "%SystemRoot%\\System32\\rnr20.dll"),
                        libraryPath("000000000002", "%SystemRoot%\\System32\\winrnr.dll"),
                        libraryPath("000000000003", "%SystemRoot%\\System32\\nwprovau.dll")};
        rules.registryScripts = {"2KWS", "2KWS2"};
    } else {
        rules.values = {libraryPath("000000000001", "%SystemRoot%\\System32\\mswsock.dll"),
                        libraryPath("000000000002", "%SystemRoot%\\System32\\winrnr.dll"),
                        libraryPath("000000000003", "%SystemRoot%\\System32\\mswsock.dll")};
        rules.registryScripts = {"XPWS", "XPWS2"};
    }
    return rules;
}

// Serves codes 0 to 3, of which only 3 differs, in its dial library and its scripts. The paths are
// built from the real folder: "C:\WINDOWS" gives "C:\WINDOWS\SYSTEM\rnr20.dll" as the provider and
// "C:\WINDOWS\hosts" as the hosts file.
WinsockRules nineXRules(int versionCode, const WindowsFolders& folders) {
    // The stock catalog that the repair imports names the DNS provider rnr20.dll in the
    // system folder for entry 1, so that is what the check expects and writes; the
    // system folder of the 95 family is always the Windows folder's "SYSTEM".
    const std::string dnsProvider = folders.windows + "\\SYSTEM\\rnr20.dll";
    // Windows ME dials through the remote-access library, as its stock script sets.
    const bool windowsMe = versionCode == 3;
    return {.family = WinsockFamily::Windows9x,
            .backupHeader = "Windows 9x",
            .acceptedHeaders = {"Windows 9x"},
            .values = {{autodialKey, "AutodialDllName32", windowsMe ? "rasapi32.dll" : "wininet.dll"},
                       libraryPath("000000000001", dnsProvider)},
            .askEveryRepairRun = true,
            .requiresTransports = false,
            .releaseIpCommand = "ipconfig /release_all",
            .resetsTcpStack = false,
            .hostsPath = folders.windows + "\\hosts",
            .stockHosts = stockHostsFile(WinsockFamily::Windows9x),
            .registryScripts = windowsMe ? std::array<std::string, 2>{"MEWS", "MEWS2"}
                                      : std::array<std::string, 2>{"9XWS", "9XWS2"}};
}

} // namespace

std::optional<WinsockRules> winsockRulesFor(int versionCode, const WindowsFolders& folders) {
    // Codes 5 and 6 take the first path and 0 to 3 the second; 4, -1 and the rest end with no
    // rules, which the form answers by disabling its commands. Without a default label, a compiler
    // can warn when a new family is not handled.
    switch (winsockFamilyFor(versionCode)) {
    case WinsockFamily::Nt:
        return ntRules(versionCode, folders);
    case WinsockFamily::Windows9x:
        return nineXRules(versionCode, folders);
    case WinsockFamily::Unsupported:
        break;
    }
    return std::nullopt;
}
