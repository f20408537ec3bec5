/*
 * Decides by system version and group membership whether the user may run the program.
 * IsAdministrator looks at the version first and calls the group check only from code 5 up; that
 * check reads the groups from the access token and compares each with the Administrators SID. A
 * failed query counts as "not a member".
 */
#include "app/startup/AdministratorCheck.h"

#include "components/WinHandle.h"
#include "system/SystemQueries.h"

#include <windows.h>

namespace {

// The thread's token when it impersonates, else the process's; no handle when neither opens.
UniqueHandle openQueryToken() {
    HANDLE token = nullptr;
    // TRUE has the access checked against the process's own identity, not the impersonated one.
    if (OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token))
        return UniqueHandle(token);
    // ERROR_NO_TOKEN is the normal case of a thread that does not impersonate; after any other
    // error the process token is not tried.
    if (GetLastError() == ERROR_NO_TOKEN && OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return UniqueHandle(token);
    return UniqueHandle();
}

class AdministratorsSid {
public:
    AdministratorsSid() {
        SID_IDENTIFIER_AUTHORITY authority = SECURITY_NT_AUTHORITY;
        // Two sub-authorities, 32 and 544, give the well-known S-1-5-32-544, which is the same on
        // every machine and in every language.
        if (!AllocateAndInitializeSid(&authority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0,
                                      0, 0, 0, &sid_))
            sid_ = nullptr;
    }
    ~AdministratorsSid() {
        if (sid_)
            FreeSid(sid_);
    }
    AdministratorsSid(const AdministratorsSid&) = delete;
    AdministratorsSid& operator=(const AdministratorsSid&) = delete;

    PSID get() const { return sid_; }

private:
    PSID sid_ = nullptr;
};

} // namespace

int OsVersionCode() { return WindowsVersionCode(); }

bool TokenListsAdministrators() {
    // A group list that does not fit this buffer counts as "not an administrator".
    alignas(TOKEN_GROUPS) BYTE buffer[1024];
    DWORD size = 0;
    {
        // The inner block closes the token as soon as the groups are copied.
        const UniqueHandle token = openQueryToken();
        if (!token || !GetTokenInformation(token.get(), TokenGroups, buffer, sizeof buffer, &size))
            return false;
    }
    AdministratorsSid administrators;
    if (!administrators.get())
        return false;
    const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(buffer);
    for (DWORD i = 0; i < groups->GroupCount; ++i)
        if (EqualSid(groups->Groups[i].Sid, administrators.get()))
            return true;
    return false;
}

bool IsAdministrator(bool (*groupCheck)()) {
    if (OsVersionCode() < 5)
        return true;
    return groupCheck();
}
