#include "workshop/CheckOperations.h"
#include "workshop/Explanations.h"
#include "workshop/checks/StockEntries.h"
#include "workshop/checks/SystemSettingChecks.h"

namespace {

constexpr const char* menuExtensions = "Software\\Microsoft\\Internet Explorer\\MenuExt";
constexpr const char* extensions = "Software\\Microsoft\\Internet Explorer\\Extensions";
constexpr const char* advancedOptions = "SOFTWARE\\Microsoft\\Internet Explorer\\AdvancedOptions";
constexpr const char* plugins = "Software\\Microsoft\\Internet Explorer\\Plugins\\Extension";
constexpr const char* distributionUnits = "Software\\Microsoft\\Code Store Database\\Distribution Units";

std::string below(const char* key, const std::string& subkey) { return std::string(key) + "\\" + subkey; }

} // namespace

void checkContextMenuItems(ScanContext& scan) {
    scan.forEachEntry(scan.open(RegistryRoot::CurrentUser, menuExtensions).subkeyNames(), [&](const std::string& item) {
        scan.add("Extra context menu item: " + item + " - " +
                     scan.open(RegistryRoot::CurrentUser, below(menuExtensions, item)).textOrEmpty(""),
                 TRegistryClass(RegistryRoot::CurrentUser, menuExtensions, item, "", "", false,
                                explanationText(Explanation::ContextMenu)));
    });
}

// Each extension gives a button line, and a Tools menu line when it has a menu text.
// An extension that runs a program names it in "Exec"; the others are COM objects,
// named by the server file of their class. The 64-bit browser's extensions are those
// of the 64-bit half, whose servers lie in the real system folder.
void checkBrowserExtensions(ScanContext& scan) {
    const std::string& why = explanationText(Explanation::ToolsMenuAndButtons);
    scan.inEachView(RegistryRoot::LocalMachine, extensions, [&](RegistryView view) {
        const auto extensionNames = scan.open(RegistryRoot::LocalMachine, extensions, view).subkeyNames();
        scan.forEachEntry(extensionNames, [&](const std::string& extension) {
            const RegistryReader key = scan.open(RegistryRoot::LocalMachine, below(extensions, extension), view);
            const std::string exec = key.textOrEmpty("Exec");
            const bool runsProgram = !exec.empty();
            const std::string file = runsProgram ? exec : ClsidServerFile(scan.sources(), extension, view);
            const std::string sizedFile = fileOfHalf(file, view);
            const std::string buttonSize =
                runsProgram ? " [ file size: " + FileSizeText(sizedFile) + "]" : fileSizeSuffix(sizedFile);
            scan.add(withRegistryViewMark("Extra button: " + key.text("ButtonText").value_or("(no name)") + " - " +
                                              extension + " - " + file + buttonSize,
                                          view),
                     inRegistryView(TRegistryClass(RegistryRoot::LocalMachine, extensions, extension, "", "", false, why),
                                    view));
            const std::string menuText = key.textOrEmpty("MenuText");
            if (menuText.empty())
                return;
            scan.add(withRegistryViewMark("Extra 'Tools' menu item: " + menuText + " - " + extension + " - " + file +
                                              fileSizeSuffix(sizedFile),
                                          view),
                     inRegistryView(
                         TRegistryClass(RegistryRoot::LocalMachine, extensions, extension, "MenuText", "", false, why),
                         view));
        });
    });
}

void checkAdvancedOptionGroups(ScanContext& scan) {
    scan.inEachView(RegistryRoot::LocalMachine, advancedOptions, [&](RegistryView view) {
        const auto groups = scan.open(RegistryRoot::LocalMachine, advancedOptions, view).subkeyNames();
        scan.forEachEntry(groups, [&](const std::string& group) {
            if (isStockEntry(StockList::AdvancedOptions, group))
                return;
            scan.add(withRegistryViewMark("Options group: [" + group + "] " +
                                              scan.open(RegistryRoot::LocalMachine, below(advancedOptions, group), view)
                                                  .text("Text")
                                                  .value_or("(no name)"),
                                          view),
                     inRegistryView(TRegistryClass(RegistryRoot::LocalMachine, advancedOptions, group, "", "", false,
                                                   explanationText(Explanation::AdvancedOptions)),
                                    view));
        });
    });
}

// The 64-bit browser's plug-ins are those of the 64-bit half; a plug-in of the system
// folder is looked at, and deleted by Fix, in the real one.
void checkBrowserPlugins(ScanContext& scan) {
    scan.inEachView(RegistryRoot::LocalMachine, plugins, [&](RegistryView view) {
        const auto types = scan.open(RegistryRoot::LocalMachine, plugins, view).subkeyNames();
        scan.forEachEntry(types, [&](const std::string& type) {
            const std::string location =
                scan.open(RegistryRoot::LocalMachine, below(plugins, type), view).textOrEmpty("Location");
            const std::string file = fileOfHalf(location, view);
            scan.add(withRegistryViewMark("Plugin for " + type + ": " + location + fileSizeSuffix(file), view),
                     inRegistryView(TRegistryClass(RegistryRoot::LocalMachine, plugins, type, "", file, false,
                                                   explanationText(Explanation::PlugIns)),
                                    view));
        });
    });
}

// A distribution unit with a name of its own is a component of the system's; the
// downloaded controls have none. The 64-bit browser's controls are those of the 64-bit
// half, their classes registered there; a code base in the system folder is the real
// one's file.
void checkDownloadedPrograms(ScanContext& scan) {
    scan.inEachView(RegistryRoot::LocalMachine, distributionUnits, [&](RegistryView view) {
        const auto units = scan.open(RegistryRoot::LocalMachine, distributionUnits, view).subkeyNames();
        scan.forEachEntry(units, [&](const std::string& unit) {
            if (!scan.open(RegistryRoot::LocalMachine, below(distributionUnits, unit), view).textOrEmpty("").empty())
                return;
            const std::string codeBase =
                scan.open(RegistryRoot::LocalMachine, below(distributionUnits, unit) + "\\DownloadInformation", view)
                    .textOrEmpty("CODEBASE");
            scan.add(withRegistryViewMark("DownloadedProgramFiles: " + unit + " (" +
                                              ClsidName(scan.sources(), unit, view) + ") - " + codeBase,
                                          view),
                     inRegistryView(TRegistryClass(RegistryRoot::LocalMachine, distributionUnits, unit, "",
                                                   fileOfHalf(codeBase, view), false,
                                                   explanationText(Explanation::DownloadedProgramFiles)),
                                    view));
        });
    });
}
