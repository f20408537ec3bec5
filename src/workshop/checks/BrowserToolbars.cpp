#include "workshop/CheckOperations.h"
#include "workshop/Explanations.h"
#include "workshop/checks/BrowserStartChecks.h"

namespace {

constexpr const char* browserKey = "Software\\Microsoft\\Internet Explorer";
constexpr const char* toolbar = "Toolbar";

} // namespace

void checkBrowserToolbars(ScanContext& scan) {
    const auto classIds =
        scan.open(RegistryRoot::LocalMachine, std::string(browserKey) + "\\" + toolbar).valueNames();
    for (const std::string& classId : classIds) {
        scan.skippingErrors([&] {
            const std::string server = ClsidServerFile(scan.sources(), classId);
            scan.add("IE Toolbar: " + ClsidName(scan.sources(), classId) + " - " + classId + " - " + server +
                         fileSizeSuffix(server),
                     TRegistryClass(RegistryRoot::LocalMachine, browserKey, toolbar, classId, "", false,
                                    explanationText(Explanation::Toolbar)));
        });
    }
}
