#pragma once
// Switching one privilege of the current process token.
#include <windows.h>

// Sets the attributes of the named privilege (SE_PRIVILEGE_ENABLED = 2, or 0) and
// returns the attributes it had before. Returns 0 without changing anything when the
// token cannot be opened or the privilege is unknown; throws std::runtime_error with
// the system's message when the adjustment itself fails.
DWORD SwitchPrivilege(const char* name, DWORD attributes);

// Enables a privilege for the lifetime of the object and restores its previous
// attributes afterwards, also when an exception leaves the scope.
class ScopedPrivilege {
public:
    explicit ScopedPrivilege(const char* name);
    ~ScopedPrivilege();
    ScopedPrivilege(const ScopedPrivilege&) = delete;
    ScopedPrivilege& operator=(const ScopedPrivilege&) = delete;

private:
    const char* name_;
    DWORD previous_;
};
