#pragma once
// The preferences of section [Settings] of "Varnholt.ini", one member per key and
// named like it, with the defaults a missing key takes. The main window holds one
// record for the whole run; other parts read it through a reference.
#include <string>

class IniFile;

inline constexpr const char* settingsSection = "Settings";

struct SettingsRecord {
    bool StartWithWindows = false;
    bool EnableVirusScanner = false;
    bool SkipNonEXE = false;
    bool MinimizeToTray = true;
    bool Quarantine = true;
    bool DeepScanReg = true;
    bool UnregisterDLLs = true;
    bool BlockIP2IP = false;
    bool PermanentErase = false;
    bool FullReport = false;
    bool Mark = false;
    bool Confirm = false;
    bool IncludeProcesses = false;
    // The stock search pages of the system's browser.
    std::string DefaultSearchPage = "http://www.microsoft.com/isapi/redir.dll?prd=ie&ar=iesearch";
    std::string DefaultSearchAssistant = "http://ie.search.msn.com/{SUB_RFC1766}/srchasst/srchasst.htm";
    std::string DefaultSearchCustomize = "http://ie.search.msn.com/{SUB_RFC1766}/srchasst/srchcust.htm";
    bool PopupBlocker = false;
    bool DisableActiveX = false;
    bool EnableProtection = false;
    std::string Homepage = "about:blank";
    bool EnableScheduler = false;
    std::string Day = "Monday";
    std::string Hour = "00";
    std::string Minute = "00";
    std::string Perform = "Quick scan";
    bool ScheduleTimerEnabled = false;
    bool EnableActiveMonitor = true;

    bool operator==(const SettingsRecord&) const = default;
};

// Every key of [Settings] in the order of the key table; absent keys take the defaults.
SettingsRecord readSettingsRecord(const IniFile& file);
void writeSettingsRecord(IniFile& file, const SettingsRecord& settings);
