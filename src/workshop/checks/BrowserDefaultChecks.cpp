#include "workshop/CheckOperations.h"
#include "workshop/Explanations.h"
#include "workshop/IniEntry.h"
#include "workshop/RepairedIniFiles.h"
#include "workshop/checks/StockEntries.h"
#include "workshop/checks/SystemSettingChecks.h"
#include "workshop/checks/VendorDefaults.h"

// The 64-bit browser completes addresses with the 64-bit half's prefix.
void checkDefaultPrefix(ScanContext& scan) {
    constexpr const char* url = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\URL";
    const std::string key = std::string(url) + "\\DefaultPrefix";
    scan.inEachView(RegistryRoot::LocalMachine, key, [&](RegistryView view) {
        const std::string prefix = scan.open(RegistryRoot::LocalMachine, key, view).textOrEmpty("");
        if (lowerAscii(prefix) == "http://")
            return;
        scan.add(withRegistryViewMark("DefaultPrefix changed: [" + prefix + "]", view),
                 inRegistryView(TRegistryClass(RegistryRoot::LocalMachine, url, "DefaultPrefix", "", "http://", true,
                                               explanationText(Explanation::DefaultPrefix)),
                                view));
    });
}

// The file's strings are quoted; the profile functions read them without the quotes,
// and the repair writes them back quoted.
void checkBrowserResetFile(ScanContext& scan) {
    const std::string file = scan.sources().windowsFolder + "\\" + repairedini::browserResetFile;
    const std::pair<const char*, const char*> entries[] = {{"START_PAGE_URL", vendorStartPage},
                                                           {"SEARCH_PAGE_URL", vendorSearchPage},
                                                           {"SAFESITE_VALUE", vendorSearchHost},
                                                           {"MS_START_PAGE_URL", vendorStartPage}};
    for (const auto& [key, stock] : entries) {
        const std::string value = readIniEntry(file, "strings", key, stock);
        if (lowerAscii(value) == lowerAscii(stock))
            continue;
        scan.add(std::string("IERESET.INF,") + key + " = " + value,
                 TINIClass(file, "strings", key, "\"" + std::string(stock) + "\"", true,
                           explanationText(Explanation::BrowserResetFile)));
    }
}

void checkUserStylesheet(ScanContext& scan) {
    constexpr const char* explorer = "Software\\Microsoft\\Internet Explorer";
    const RegistryReader styles = scan.open(RegistryRoot::CurrentUser, std::string(explorer) + "\\Styles");
    if (styles.integer("Use My Stylesheet") != 1)
        return;
    const std::string stylesheet = styles.text("User Stylesheet").value_or("(no file)");
    scan.add("User stylesheet: " + stylesheet + (fileExists(stylesheet) ? "" : " (file missing)"),
             TRegistryClass(RegistryRoot::CurrentUser, explorer, "Styles", "User Stylesheet", "", false,
                            explanationText(Explanation::UserStylesheet)));
}
