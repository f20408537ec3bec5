#include "workshop/CheckOperations.h"
#include "workshop/Explanations.h"
#include "workshop/checks/BrowserStartChecks.h"

namespace {

constexpr const char* explorerKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
constexpr const char* helperObjects = "Browser Helper Objects";

} // namespace

void checkBrowserHelperObjects(ScanContext& scan) {
    const auto classIds =
        scan.open(RegistryRoot::LocalMachine, std::string(explorerKey) + "\\" + helperObjects).subkeyNames();
    for (const std::string& classId : classIds) {
        scan.skippingErrors([&] {
            const std::string server = ClsidServerFile(scan.sources(), classId);
            scan.add("BrowserHelperObject: " + ClsidName(scan.sources(), classId) + " - " + classId + " - " +
                         server + fileSizeSuffix(server),
                     TRegistryClass(RegistryRoot::LocalMachine, explorerKey, helperObjects, classId, server,
                                    false, explanationText(Explanation::HelperObject)));
        });
    }
}
