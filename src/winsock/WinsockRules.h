#pragma once
// What the Winsock repair tool reads, compares, backs up and repairs on one release:
// everything that differs between the NT path (Windows 2000 and XP) and the 9x path
// (Windows 95, 98, 98 SE and ME). Registry keys are below HKEY_LOCAL_MACHINE.
#include "winsock/WinsockRelease.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

struct WindowsFolders {
    std::string windows;  // "C:\WINDOWS", without a trailing backslash
    std::string system;   // "C:\WINDOWS\System32"
};

// One text value the tool backs up, restores and compares with its stock data.
struct WinsockValue {
    std::string key;
    std::string name;
    std::string stock;
};

struct WinsockRules {
    WinsockFamily family;
    // The first line of a backup file written here, and the first lines restore accepts.
    std::string backupHeader;
    std::vector<std::string> acceptedHeaders;
    // In the order of the backup file's lines 2, 3, ...
    std::vector<WinsockValue> values;
    // The 9x path asks before every repair run, the forced second run included.
    bool askEveryRepairRun;
    // The NT path also requires the value "Transports" of the Winsock parameters.
    bool requiresTransports;
    std::string releaseIpCommand;
    bool resetsTcpStack;
    std::string hostsPath;
    std::string stockHosts;
    // Resource names of the two registry scripts, imported in this order.
    std::array<std::string, 2> registryScripts;
};

inline constexpr const char* servicesKey = "SYSTEM\\CurrentControlSet\\Services";
inline constexpr const char* winsockParametersKey = "SYSTEM\\CurrentControlSet\\Services\\Winsock\\Parameters";
inline constexpr const char* tcpResetCommand = "netsh.exe int ip reset resetlog.txt";
inline constexpr const char* backupTrailer = "DO NOT MODIFY THIS FILE IN ANY WAY!";

// The rules of the release; nothing for a release without a Winsock path.
std::optional<WinsockRules> winsockRulesFor(int versionCode, const WindowsFolders& folders);

// The backup of a file: the hosts path with ".bak" appended.
inline std::string hostsBackupPath(const std::string& hostsPath) { return hostsPath + ".bak"; }
