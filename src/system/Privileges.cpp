#include "system/Privileges.h"

#include "components/Privilege.h"
#include "components/SystemError.h"
#include "components/WinHandle.h"
#include "components/WindowsFamily.h"
#include "system/SystemQueries.h"

#include <stdexcept>

namespace {

constexpr const char* bestEffortPrivileges[] = {"SeSecurityPrivilege", "SeIncreaseQuotaPrivilege",
                                                "SeTcbPrivilege", "SeDebugPrivilege"};
constexpr const char* requiredPrivileges[] = {"SeSecurityPrivilege", "SeTakeOwnershipPrivilege",
                                              "SeBackupPrivilege", "SeRestorePrivilege",
                                              "SeChangeNotifyPrivilege"};

UniqueHandle openOwnToken() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return UniqueHandle();
    return UniqueHandle(token);
}

TOKEN_PRIVILEGES onePrivilege(const LUID& luid, DWORD attributes) {
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Luid = luid;
    privileges.Privileges[0].Attributes = attributes;
    return privileges;
}

// The thread's error code after the attempt; AdjustTokenPrivileges leaves
// ERROR_NOT_ALL_ASSIGNED when the token does not hold the privilege.
DWORD tryToSetPrivilege(const std::string& name, bool enable) {
    SetLastError(ERROR_SUCCESS);
    const UniqueHandle token = openOwnToken();
    LUID luid{};
    if (token && LookupPrivilegeValueA(nullptr, name.c_str(), &luid)) {
        TOKEN_PRIVILEGES wanted = onePrivilege(luid, enable ? SE_PRIVILEGE_ENABLED : 0);
        AdjustTokenPrivileges(token.get(), FALSE, &wanted, 0, nullptr, nullptr);
    }
    return GetLastError();
}

// Enables each privilege the token holds, skipping those it cannot look up or switch;
// stops when the token refuses a change outright.
void enableWhereHeld(const char* const* names, std::size_t count) {
    const UniqueHandle token = openOwnToken();
    if (!token)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        LUID luid{};
        if (!LookupPrivilegeValueA(nullptr, names[i], &luid))
            continue;
        TOKEN_PRIVILEGES cleared = onePrivilege(luid, 0);
        TOKEN_PRIVILEGES previous{};
        DWORD previousSize = sizeof previous;
        if (!AdjustTokenPrivileges(token.get(), FALSE, &cleared, sizeof previous, &previous, &previousSize))
            continue;
        TOKEN_PRIVILEGES enabled = onePrivilege(luid, SE_PRIVILEGE_ENABLED);
        if (!AdjustTokenPrivileges(token.get(), FALSE, &enabled, 0, nullptr, nullptr))
            break;
    }
}

} // namespace

DWORD SetPrivilegeState(const std::string& name, DWORD attributes) {
    try {
        return SwitchPrivilege(name.c_str(), attributes);
    } catch (const std::runtime_error&) {
        return 0;
    }
}

bool EnablePrivilegeStrict(const std::string& name, bool enable) {
    if (!IsNtFamily())
        return true;
    const DWORD error = tryToSetPrivilege(name, enable);
    if (error != ERROR_SUCCESS)
        throw std::runtime_error(systemErrorMessage(error));
    return true;
}

void EnableStartupPrivileges() {
    if (IsWin2000OrLater())
        enableWhereHeld(bestEffortPrivileges, std::size(bestEffortPrivileges));
    for (const char* name : requiredPrivileges)
        EnablePrivilegeStrict(name, true);
}
