#include "components/WinHandle.h"
#include "components/Wow64.h"
#include "workshop/CheckOperations.h"
#include "workshop/Explanations.h"
#include "workshop/checks/ServiceFile.h"
#include "workshop/checks/StockEntries.h"
#include "workshop/checks/SystemSettingChecks.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <vector>

namespace {

// One enumeration call into a buffer of this size; entries that do not fit are not
// listed.
constexpr DWORD serviceListBytes = 147492;

// "Display name (service name)" of every running Win32 service; nothing when the
// service control manager cannot be opened.
std::vector<std::string> runningServiceEntries() {
    const ServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (!manager)
        return {};
    std::vector<std::uint64_t> buffer(serviceListBytes / sizeof(std::uint64_t) + 1);
    auto* services = reinterpret_cast<ENUM_SERVICE_STATUSA*>(buffer.data());
    DWORD needed = 0;
    DWORD count = 0;
    DWORD resume = 0;
    if (!EnumServicesStatusA(manager.get(), SERVICE_WIN32, SERVICE_ACTIVE, services, serviceListBytes, &needed,
                             &count, &resume) &&
        GetLastError() != ERROR_MORE_DATA)
        return {};
    std::vector<std::string> entries;
    for (DWORD i = 0; i < count; ++i)
        entries.push_back(std::string(services[i].lpDisplayName) + " (" + services[i].lpServiceName + ")");
    return entries;
}

bool namesVendor(const std::string& versionText) {
    return lowerAscii(versionText).find("microsoft corp") != std::string::npos;
}

} // namespace

// Most services share a few host programs (svchost.exe, services.exe): each file's
// version resource is read once per scan. On 64-bit Windows the services are 64-bit
// programs of the real system folder: their files are looked at there
// (realSystemPath), and the line names them as the service does.
void checkRunningServices(ScanContext& scan) {
    const std::string& windowsFolder = scan.sources().windowsFolder;
    std::map<std::string, std::string> descriptionOfFile;
    scan.forEachEntry(runningServiceEntries(), [&](const std::string& entry) {
        const std::string imagePath =
            scan.open(RegistryRoot::LocalMachine, "System\\CurrentControlSet\\Services\\" + serviceNameOfEntry(entry))
                .textOrEmpty("ImagePath");
        const std::string file =
            serviceFile(imagePath, windowsFolder, [](const std::string& path) { return fileExists(realSystemPath(path)); });
        auto known = descriptionOfFile.find(file);
        if (known == descriptionOfFile.end())
            known = descriptionOfFile.emplace(file, VersionCompanyText(realSystemPath(file))).first;
        const std::string& description = known->second;
        if (namesVendor(description))
            return;
        scan.add("Service: " + entry + " - Description: " + description + " - Filename: " + file,
                 TFileClass(entry, true, "", "", explanationText(Explanation::Services)));
    });
}
