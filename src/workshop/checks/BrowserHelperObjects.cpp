#include "workshop/CheckOperations.h"
#include "workshop/Explanations.h"
#include "workshop/checks/BrowserStartChecks.h"

namespace {

constexpr const char* explorerKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
constexpr const char* helperObjects = "Browser Helper Objects";

} // namespace

// The 64-bit browser loads the helper objects of the 64-bit half, whose servers are
// 64-bit files of the real system folder: the line names the server as it is
// registered, its size and the finding's file are those of the real system folder.
void checkBrowserHelperObjects(ScanContext& scan) {
    const std::string key = std::string(explorerKey) + "\\" + helperObjects;
    scan.inEachView(RegistryRoot::LocalMachine, key, [&](RegistryView view) {
        const auto classIds = scan.open(RegistryRoot::LocalMachine, key, view).subkeyNames();
        for (const std::string& classId : classIds) {
            scan.skippingErrors([&] {
                const std::string server = ClsidServerFile(scan.sources(), classId, view);
                const std::string file = fileOfHalf(server, view);
                scan.add(withRegistryViewMark("BrowserHelperObject: " + ClsidName(scan.sources(), classId, view) +
                                                  " - " + classId + " - " + server + fileSizeSuffix(file),
                                              view),
                         inRegistryView(TRegistryClass(RegistryRoot::LocalMachine, explorerKey, helperObjects, classId,
                                                       file, false, explanationText(Explanation::HelperObject)),
                                        view));
            });
        }
    });
}
