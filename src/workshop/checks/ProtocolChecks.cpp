#include "workshop/Explanations.h"
#include "workshop/checks/MachineClasses.h"
#include "workshop/checks/StockEntries.h"
#include "workshop/checks/SystemSettingChecks.h"

namespace {

// Every handler or filter the stock installation does not have, with its class and the
// class's server file as the machine's class registrations of its half name them.
// Windows 7 and later share the protocols between the halves: then they are read once.
void listProtocols(ScanContext& scan, const char* key, StockList stock, const std::string& linePrefix) {
    scan.inEachView(RegistryRoot::LocalMachine, key, [&](RegistryView view) {
        const auto protocols = scan.open(RegistryRoot::LocalMachine, key, view).subkeyNames();
        scan.forEachEntry(protocols, [&](const std::string& protocol) {
            if (isStockEntry(stock, protocol))
                return;
            const std::string clsid = scan.open(RegistryRoot::LocalMachine, std::string(key) + "\\" + protocol, view)
                                          .text("CLSID")
                                          .value_or("(no CLSID)");
            scan.add(withRegistryViewMark(
                         linePrefix + protocol + " - " + clsid + " - " + machineClassServerFile(scan, clsid, view), view),
                     inRegistryView(TRegistryClass(RegistryRoot::LocalMachine, key, protocol, "", "", false,
                                                   explanationText(Explanation::Protocols)),
                                    view));
        });
    });
}

} // namespace

void checkProtocolHandlers(ScanContext& scan) {
    listProtocols(scan, "Software\\Classes\\Protocols\\Handler", StockList::ProtocolHandlers, "Protocol handler: ");
}

void checkProtocolFilters(ScanContext& scan) {
    listProtocols(scan, "Software\\Classes\\Protocols\\Filter", StockList::ProtocolFilters, "Protocol filter: ");
}
