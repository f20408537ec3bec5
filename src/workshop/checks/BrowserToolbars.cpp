#include "workshop/CheckOperations.h"
#include "workshop/Explanations.h"
#include "workshop/checks/BrowserStartChecks.h"

namespace {

constexpr const char* browserKey = "Software\\Microsoft\\Internet Explorer";
constexpr const char* toolbar = "Toolbar";

} // namespace

// The 64-bit browser's toolbars are those of the 64-bit half, their servers 64-bit
// files of the real system folder (looked at there, named as registered).
void checkBrowserToolbars(ScanContext& scan) {
    const std::string key = std::string(browserKey) + "\\" + toolbar;
    scan.inEachView(RegistryRoot::LocalMachine, key, [&](RegistryView view) {
        const auto classIds = scan.open(RegistryRoot::LocalMachine, key, view).valueNames();
        for (const std::string& classId : classIds) {
            scan.skippingErrors([&] {
                const std::string server = ClsidServerFile(scan.sources(), classId, view);
                const std::string file = fileOfHalf(server, view);
                scan.add(withRegistryViewMark("IE Toolbar: " + ClsidName(scan.sources(), classId, view) + " - " +
                                                  classId + " - " + server + fileSizeSuffix(file),
                                              view),
                         inRegistryView(TRegistryClass(RegistryRoot::LocalMachine, browserKey, toolbar, classId, "",
                                                       false, explanationText(Explanation::Toolbar)),
                                        view));
            });
        }
    });
}
