#include "workshop/Explanations.h"
#include "workshop/IniEntry.h"
#include "workshop/RepairedIniFiles.h"
#include "workshop/checks/StockEntries.h"
#include "workshop/checks/SystemSettingChecks.h"

void checkControlPanelApplet(ScanContext& scan) {
    const std::string value =
        readIniEntry(scan.sources().iniFilePath(repairedini::controlIni), "don't load", "inetcpl.cpl", "no");
    if (lowerAscii(value) == "no")
        return;
    scan.add("CONTROL.INI,INetCpl.cpl = " + value,
             TINIClass(repairedini::controlIni, "don't load", "inetcpl.cpl", "", false,
                       explanationText(Explanation::ControlPanelApplet)));
}

void checkInternetOptionsPolicy(ScanContext& scan) {
    constexpr const char* policies = "Software\\Policies\\Microsoft\\Internet Explorer";
    if (scan.open(RegistryRoot::CurrentUser, std::string(policies) + "\\Restrictions").valueNames().empty())
        return;
    scan.add("HKCU\\Software\\Policies\\Microsoft\\Internet Explorer\\Restrictions present",
             TRegistryClass(RegistryRoot::CurrentUser, policies, "Restrictions", "", "", false,
                            explanationText(Explanation::InternetOptionsPolicy)));
}

void checkRegistryToolsPolicy(ScanContext& scan) {
    constexpr const char* policies = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies";
    const auto disabled =
        scan.open(RegistryRoot::CurrentUser, std::string(policies) + "\\System").integer("DisableRegistryTools");
    if (!disabled || *disabled == 0)
        return;
    scan.add("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies, DisableRegEdit = 1",
             TRegistryClass(RegistryRoot::CurrentUser, policies, "System", "DisableRegistryTools", "", false,
                            explanationText(Explanation::RegistryToolsPolicy)));
}
