#include "workshop/Explanations.h"
#include "workshop/checks/SystemSettingChecks.h"

namespace {

// A value whose repair empties it: the finding names the key's parent as KeyPath and
// the key itself as Section. Read in each half the key has: the network's keys below
// HKLM\System are one key, the Telephony key of HKLM\Software has two.
void listPresent(ScanContext& scan, const std::string& parent, const std::string& key, const char* name,
                 const std::string& linePrefix) {
    const std::string keyPath = parent + "\\" + key;
    scan.inEachView(RegistryRoot::LocalMachine, keyPath, [&](RegistryView view) {
        const std::string value = scan.open(RegistryRoot::LocalMachine, keyPath, view).textOrEmpty(name);
        if (value.empty())
            return;
        scan.add(withRegistryViewMark(linePrefix + value, view),
                 inRegistryView(TRegistryClass(RegistryRoot::LocalMachine, parent, key, name, "", true,
                                               explanationText(Explanation::NameResolution)),
                                view));
    });
}

} // namespace

void checkNameResolution(ScanContext& scan) {
    const std::string services = "SYSTEM\\CurrentControlSet\\Services";
    listPresent(scan, services + "\\VXD", "MSTCP", "Domain", "HKLM\\...\\MSTCP, Domain = ");
    listPresent(scan, services + "\\VXD", "MSTCP", "NameServer", "HKLM\\...\\MSTCP, NameServer = ");
    listPresent(scan, services + "\\Tcpip", "Parameters", "Domain", "HKLM\\...Tcpip\\Parameters, Domain = ");
    listPresent(scan, services + "\\Tcpip", "Parameters", "SearchList", "HKLM\\...Tcpip\\Parameters, SearchList = ");

    const std::string interfaces = services + "\\Tcpip\\Parameters\\Interfaces";
    scan.forEachEntry(scan.open(RegistryRoot::LocalMachine, interfaces).subkeyNames(), [&](const std::string& adapter) {
        const std::string linePrefix = "HKLM\\SYSTEM\\CCS\\...\\Interfaces\\" + adapter;
        listPresent(scan, interfaces, adapter, "DomainName", linePrefix + ", DomainName = ");
        listPresent(scan, interfaces, adapter, "NameServer", linePrefix + ", NameServer = ");
    });

    listPresent(scan, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "Telephony", "DomainName",
                "HKLM\\...\\Telephony, DomainName = ");
}
