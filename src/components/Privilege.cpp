#include "components/Privilege.h"

#include "components/SystemError.h"
#include "components/WinHandle.h"

#include <stdexcept>

DWORD SwitchPrivilege(const char* name, DWORD attributes) {
    HANDLE rawToken = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &rawToken))
        return 0;
    const UniqueHandle token(rawToken);

    TOKEN_PRIVILEGES wanted{};
    wanted.PrivilegeCount = 1;
    wanted.Privileges[0].Attributes = attributes;
    if (!LookupPrivilegeValueA(nullptr, name, &wanted.Privileges[0].Luid))
        return 0;

    TOKEN_PRIVILEGES previous{};
    DWORD previousSize = sizeof previous;
    if (!AdjustTokenPrivileges(token.get(), FALSE, &wanted, sizeof previous, &previous, &previousSize))
        throw std::runtime_error(systemErrorMessage(GetLastError()));
    // The system reports no previous state when the privilege already had the wanted
    // attributes; answering 0 then would make a later restore switch it off.
    return previous.PrivilegeCount == 0 ? attributes : previous.Privileges[0].Attributes;
}

ScopedPrivilege::ScopedPrivilege(const char* name)
    : name_(name), previous_(SwitchPrivilege(name, SE_PRIVILEGE_ENABLED)) {}

ScopedPrivilege::~ScopedPrivilege() {
    try {
        SwitchPrivilege(name_, previous_);
    } catch (const std::runtime_error&) {
        // Nothing can be done about a token that refuses its old state here.
    }
}
