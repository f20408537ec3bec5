#include "protection/MessengerService.h"

#include "components/WinHandle.h"

#include <windows.h>

void SetMessengerBlocked(bool block, const char* serviceName) {
    const ServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    if (!manager.get())
        return;
    const ServiceHandle service(OpenServiceA(manager.get(), serviceName, SERVICE_ALL_ACCESS));
    if (!service.get())
        return;
    if (block) {
        SERVICE_STATUS status{};
        ControlService(service.get(), SERVICE_CONTROL_STOP, &status);
    } else {
        StartServiceA(service.get(), 0, nullptr);
    }
}
