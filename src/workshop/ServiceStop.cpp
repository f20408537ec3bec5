#include "workshop/ServiceStop.h"

#include "components/WinHandle.h"

#include <windows.h>

#include <algorithm>

namespace {

// A service that stays stop-pending with a checkpoint that never goes back would keep
// the repair waiting for ever; the wait ends after this long.
constexpr DWORD longestStopWait = 30000;

} // namespace

void stopService(const std::string& serviceName) {
    const ServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager)
        return;
    const ServiceHandle service(
        OpenServiceA(manager.get(), serviceName.c_str(), SERVICE_STOP | SERVICE_QUERY_STATUS));
    if (!service)
        return;
    SERVICE_STATUS status{};
    if (!ControlService(service.get(), SERVICE_CONTROL_STOP, &status) ||
        !QueryServiceStatus(service.get(), &status))
        return;
    DWORD waited = 0;
    while (status.dwCurrentState != SERVICE_STOPPED && waited < longestStopWait) {
        const DWORD checkpoint = status.dwCheckPoint;
        const DWORD pause = std::clamp<DWORD>(status.dwWaitHint, 100, longestStopWait - waited);
        Sleep(pause);
        waited += pause;
        if (!QueryServiceStatus(service.get(), &status) || status.dwCheckPoint < checkpoint)
            break;
    }
}
