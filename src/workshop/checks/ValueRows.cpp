#include "workshop/checks/ValueRows.h"

#include <algorithm>

#include "workshop/Explanations.h"
#include "workshop/RepairedIniFiles.h"

namespace {

using Kind = ValueLocation::Kind;
using Finding = ValueRule::Finding;

constexpr const char* explorerKey = "Software\\Microsoft\\Internet Explorer";
constexpr const char* mainKey = "Software\\Microsoft\\Internet Explorer\\Main";
constexpr const char* searchKey = "Software\\Microsoft\\Internet Explorer\\Search";
constexpr const char* internetSettingsKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
constexpr const char* connectionWizardKey = "Software\\Microsoft\\Internet Connection Wizard";
constexpr const char* bootMappingKey =
    "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\IniFileMapping\\system.ini\\boot";
constexpr const char* winIniMappingKey =
    "Software\\Microsoft\\Windows NT\\CurrentVersion\\IniFileMapping\\win.ini\\windows";
constexpr const char* winlogonKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
constexpr const char* tcpipKey = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters";

constexpr const char* bootShellMapping = "SYS:Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
constexpr const char* designUserInit = "C:\\WINDOWS\\system32\\userinit.exe";
constexpr const char* stockDatabasePath = "%SystemRoot%\\System32\\drivers\\etc";

const ValueRule present{Finding::WhenPresent, "", {}};

ValueRule differsFrom(std::string stock) {
    return {Finding::WhenDiffersIgnoringCase, stock, {stock}};
}

ValueLocation registry(RegistryRoot root, std::string key, std::string name) {
    return {Kind::Registry, root, std::move(key), "", std::move(name)};
}

ValueLocation ini(std::string file, std::string section, std::string key) {
    return {Kind::IniFile, RegistryRoot::CurrentUser, std::move(file), std::move(section), std::move(key)};
}

// A finding repaired by deleting the value.
TRegistryClass deletedValue(RegistryRoot root, std::string key, std::string name, Explanation why) {
    return {root, std::move(key), "", std::move(name), "", false, explanationText(why)};
}

// A finding repaired by writing the stock text back.
TRegistryClass restoredValue(RegistryRoot root, std::string key, std::string name, std::string data,
                             Explanation why) {
    return {root, std::move(key), "", std::move(name), std::move(data), true, explanationText(why)};
}

TINIClass restoredEntry(std::string file, std::string section, std::string key, std::string value) {
    return {std::move(file), std::move(section), std::move(key), std::move(value), true,
            explanationText(Explanation::ShellItems)};
}

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

bool isFinding(const ValueRule& rule, const std::optional<std::string>& value) {
    if (rule.finding == Finding::WhenPresent)
        return value && !value->empty();
    const std::string& read = value ? *value : rule.absentReads;
    const bool exactly = rule.finding == Finding::WhenDiffersExactly;
    return std::none_of(rule.accepted.begin(), rule.accepted.end(), [&](const std::string& stock) {
        return exactly ? read == stock : equalIgnoringCase(read, stock);
    });
}

} // namespace

std::vector<ValueRow> browserAndBootValueRows(const std::string& homepage, const std::string& systemFolder) {
    using enum RegistryRoot;
    using enum Explanation;
    const ValueRule startPage{Finding::WhenDiffersExactly, homepage, {homepage}};
    // The stock Userinit names the userinit.exe of the system folder, wherever Windows
    // lies; the path of a system installed in C:\WINDOWS stays accepted as well.
    const std::string userInit = systemFolder.empty() ? designUserInit : systemFolder + "\\userinit.exe";
    const ValueRule stockUserInit{Finding::WhenDiffersIgnoringCase, userInit + ",",
                                  {userInit + ",", userInit, std::string(designUserInit) + ",", designUserInit}};
    return {
        {registry(CurrentUser, mainKey, "Start Page"), startPage,
         "HKCU\\Software\\Microsoft\\Internet Explorer\\Main,Start Page = ",
         deletedValue(CurrentUser, mainKey, "Start Page", ChangedDefault)},
        {registry(CurrentUser, mainKey, "Default_Page_URL"), present,
         "HKCU\\Software\\Microsoft\\Internet Explorer\\Main,Default_Page_URL = ",
         deletedValue(CurrentUser, mainKey, "Default_Page_URL", ChangedDefault)},
        {registry(CurrentUser, mainKey, "Search Page"), present,
         "HKCU\\Software\\Microsoft\\Internet Explorer\\Main,Search Page = ",
         deletedValue(CurrentUser, mainKey, "Search Page", CreatedValue)},
        {registry(CurrentUser, "Software\\Microsoft\\Internet Explorer\\SearchURL", ""), present,
         "HKCU\\Software\\Microsoft\\Internet Explorer\\SearchURL,(Default) = ",
         deletedValue(CurrentUser, "Software\\Microsoft\\Internet Explorer\\SearchURL", "", CreatedValue)},
        {registry(CurrentUser, mainKey, "Window Title"), present,
         "HKCU\\Software\\Microsoft\\Internet Explorer\\Main,Window Title = ",
         deletedValue(CurrentUser, mainKey, "Window Title", CreatedValue)},
        {registry(CurrentUser, mainKey, "Search Bar"), present,
         "HKCU\\Software\\Microsoft\\Internet Explorer\\Main,Search Bar = ",
         deletedValue(CurrentUser, mainKey, "Search Bar", CreatedValue)},
        {registry(CurrentUser, explorerKey, "URLSearchHooks"), present,
         "HKCU\\Software\\Microsoft\\Internet Explorer,URLSearchHooks = ",
         deletedValue(CurrentUser, explorerKey, "URLSearchHooks", CreatedValue)},
        {registry(CurrentUser, searchKey, "CustomizeSearch"), present,
         "HKCU\\Software\\Microsoft\\Internet Explorer\\Search, CustomizeSearch = ",
         deletedValue(CurrentUser, searchKey, "CustomizeSearch", CreatedValue)},
        {registry(CurrentUser, internetSettingsKey, "ProxyOverride"), differsFrom("<local>"),
         "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings,ProxyOverride = ",
         deletedValue(CurrentUser, internetSettingsKey, "ProxyOverride", CreatedValue)},
        {registry(CurrentUser, connectionWizardKey, "ShellNext"), present,
         "HKCU\\Software\\Microsoft\\Internet Connection Wizard,ShellNext = ",
         deletedValue(CurrentUser, connectionWizardKey, "ShellNext", CreatedValue)},
        {registry(LocalMachine, mainKey, "Start Page"), startPage,
         "HKLM\\Software\\Microsoft\\Internet Explorer\\Main,Start Page = ",
         deletedValue(LocalMachine, mainKey, "Start Page", CreatedValue)},
        {registry(LocalMachine, mainKey, "Default_Page_URL"), present,
         "HKLM\\Software\\Microsoft\\Internet Explorer\\Main,Default_Page_URL = ",
         deletedValue(LocalMachine, mainKey, "Default_Page_URL", CreatedValue)},
        {registry(LocalMachine, mainKey, "Search Page"), present,
         "HKLM\\Software\\Microsoft\\Internet Explorer\\Main,Search Page = ",
         deletedValue(LocalMachine, mainKey, "Search Page", CreatedValue)},
        {registry(LocalMachine, searchKey, "CustomizeSearch"), present,
         "HKLM\\Software\\Microsoft\\Internet Explorer\\Search,CustomizeSearch = ",
         deletedValue(LocalMachine, searchKey, "CustomizeSearch", CreatedValue)},
        {registry(LocalMachine, searchKey, "SearchAssistant"), present,
         "HKLM\\Software\\Microsoft\\Internet Explorer\\Search,SearchAssistant = ",
         deletedValue(LocalMachine, searchKey, "SearchAssistant", CreatedValue)},
        {ini(repairedini::systemIni, "boot", "shell"), differsFrom("explorer.exe"), "SYSTEM.INI,Shell = ",
         restoredEntry(repairedini::systemIni, "boot", "shell", "explorer.exe")},
        {ini(repairedini::winIni, "windows", "run"), present, "WIN.INI,Run = ",
         restoredEntry(repairedini::winIni, "windows", "run", "")},
        {ini(repairedini::winIni, "windows", "load"), present, "WIN.INI,Load = ",
         restoredEntry(repairedini::winIni, "windows", "load", "")},
        {registry(LocalMachine, bootMappingKey, "shell"), differsFrom(bootShellMapping),
         "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\IniFileMapping\\system.ini\\boot,Shell = ",
         restoredValue(LocalMachine, bootMappingKey, "Shell", bootShellMapping, ShellItems)},
        {registry(LocalMachine, winIniMappingKey, "run"), present,
         "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\IniFileMapping\\win.ini,Run = ",
         deletedValue(LocalMachine, winIniMappingKey, "Run", ChangedDefault)},
        {registry(LocalMachine, winIniMappingKey, "load"), present,
         "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\IniFileMapping\\win.ini,Load = ",
         deletedValue(LocalMachine, winIniMappingKey, "Load", ChangedDefault)},
        {registry(LocalMachine, winlogonKey, "UserInit"), stockUserInit,
         "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon,UserInit = ",
         restoredValue(LocalMachine, winlogonKey, "UserInit", userInit + ",", ChangedDefault)},
        {registry(LocalMachine, tcpipKey, "DatabasePath"), differsFrom(stockDatabasePath),
         "HKLM\\CurrentControlSet\\Services\\Tcpip\\Parameters,DatabasePath = ",
         restoredValue(LocalMachine, tcpipKey, "DatabasePath", stockDatabasePath, ChangedDefault)},
    };
}

std::optional<ReportLine> evaluateValueRow(const ValueRow& row, const std::optional<std::string>& value) {
    if (!isFinding(row.rule, value))
        return std::nullopt;
    return ReportLine{row.linePrefix + value.value_or(row.rule.absentReads), row.finding};
}
