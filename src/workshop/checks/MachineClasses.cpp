#include "workshop/checks/MachineClasses.h"

std::string machineClassServerFile(const ScanContext& scan, const std::string& clsid, RegistryView view) {
    return scan.open(RegistryRoot::LocalMachine, "Software\\Classes\\CLSID\\" + clsid + "\\InprocServer32", view)
        .text("")
        .value_or("(no file)");
}
