/*
 * Builds security attributes whose access list grants full file access to the Administrators group
 * and to the default owner of this process's new objects, and to nobody else. The constructor does
 * all the work once and records the outcome in two flags. The pieces point at each other: the
 * attributes at the descriptor, the descriptor at the list's buffer. All three members therefore
 * have to stay in place and unchanged while the attributes are in use.
 */
#include "update/PrivateSecurity.h"

#include "components/WinHandle.h"
#include "components/WindowsFamily.h"

#include <cstring>

namespace {

struct SecurityFunctions {
    SecurityFunctions() {
        const HMODULE advapi = GetModuleHandleA("advapi32.dll");
        if (!advapi)
            return;
        initializeDescriptor = procAddress<decltype(initializeDescriptor)>(advapi, "InitializeSecurityDescriptor");
        setDacl = procAddress<decltype(setDacl)>(advapi, "SetSecurityDescriptorDacl");
        initializeAcl = procAddress<decltype(initializeAcl)>(advapi, "InitializeAcl");
        addAllowedAce = procAddress<decltype(addAllowedAce)>(advapi, "AddAccessAllowedAce");
        lengthOfSid = procAddress<decltype(lengthOfSid)>(advapi, "GetLengthSid");
        setControl = procAddress<decltype(setControl)>(advapi, "SetSecurityDescriptorControl");
    }
    // `setControl` is left out because build() can do without it; a missing one of the others
    // makes build() fail.
    bool complete() const { return initializeDescriptor && setDacl && initializeAcl && addAllowedAce && lengthOfSid; }

    BOOL(WINAPI* initializeDescriptor)(PSECURITY_DESCRIPTOR, DWORD) = nullptr;
    BOOL(WINAPI* setDacl)(PSECURITY_DESCRIPTOR, BOOL, PACL, BOOL) = nullptr;
    BOOL(WINAPI* initializeAcl)(PACL, DWORD, DWORD) = nullptr;
    BOOL(WINAPI* addAllowedAce)(PACL, DWORD, DWORD, PSID) = nullptr;
    DWORD(WINAPI* lengthOfSid)(PSID) = nullptr;
    // Windows 2000 and later, where a folder's inheritable entries join a given DACL
    // unless it is marked protected; NT 4 uses a given DACL as it is.
    BOOL(WINAPI* setControl)(PSECURITY_DESCRIPTOR, SECURITY_DESCRIPTOR_CONTROL, SECURITY_DESCRIPTOR_CONTROL) = nullptr;
};

// Gives the SID storage of its own, since both callers get it in memory that is soon released.
// Needs `lengthOfSid`, so complete() must have been checked first.
std::vector<unsigned char> copyOfSid(const SecurityFunctions& functions, PSID sid) {
    const DWORD length = functions.lengthOfSid(sid);
    std::vector<unsigned char> copy(length);
    std::memcpy(copy.data(), sid, length);
    return copy;
}

// The SID the system makes the owner of this process's new objects.
std::vector<unsigned char> defaultOwnerSid(const SecurityFunctions& functions) {
    HANDLE opened = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &opened))
        return {};
    const UniqueHandle token(opened);
    DWORD size = 0;
    // This first call is expected to fail; it only reports the size needed. A size still 0 means
    // that even this failed.
    GetTokenInformation(token.get(), TokenOwner, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    if (size == 0 || !GetTokenInformation(token.get(), TokenOwner, buffer.data(), size, &size))
        return {};
    // `Owner` points into `buffer`, so the SID is copied before the buffer goes.
    return copyOfSid(functions, reinterpret_cast<const TOKEN_OWNER*>(buffer.data())->Owner);
}

std::vector<unsigned char> administratorsSid(const SecurityFunctions& functions) {
    SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
    PSID sid = nullptr;
    if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0,
                                  0, 0, 0, &sid))
        return {};
    std::vector<unsigned char> copy = copyOfSid(functions, sid);
    FreeSid(sid);
    return copy;
}

} // namespace

// Outside the NT family there is no descriptor to build, so the object is valid but `usable_` is
// not set. On NT both flags follow build().
PrivateSecurity::PrivateSecurity() {
    if (!IsNtFamily()) {
        valid_ = true;
        return;
    }
    valid_ = usable_ = build();
}

bool PrivateSecurity::build() {
    const SecurityFunctions functions;
    if (!functions.complete())
        return false;
    ownerSid_ = defaultOwnerSid(functions);
    administratorsSid_ = administratorsSid(functions);
    if (ownerSid_.empty() || administratorsSid_.empty())
        return false;
    // When the default owner is the Administrators group itself, one entry is enough.
    const bool ownerIsAdministrators = ownerSid_ == administratorsSid_;
    const auto entrySize = [](const std::vector<unsigned char>& sid) {
        // The entry structure already contains the SID's first DWORD, which is subtracted so as
        // not to count twice. The 16-byte Administrators SID gives 12 - 4 + 16 = 24 bytes, and
        // with the 8-byte ACL header a list of 32.
        return static_cast<DWORD>(sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + sid.size());
    };
    DWORD aclSize = sizeof(ACL) + entrySize(administratorsSid_);
    if (!ownerIsAdministrators)
        aclSize += entrySize(ownerSid_);
    acl_.assign(aclSize, 0);
    const auto acl = reinterpret_cast<PACL>(acl_.data());
    if (!functions.initializeAcl(acl, aclSize, ACL_REVISION) ||
        !functions.addAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, administratorsSid_.data()) ||
        (!ownerIsAdministrators && !functions.addAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, ownerSid_.data())))
        return false;
    // The descriptor keeps a pointer to the list, not a copy, so `acl_` must not be resized from
    // here on.
    if (!functions.initializeDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
        !functions.setDacl(&descriptor_, TRUE, acl, FALSE))
        return false;
    if (functions.setControl && !functions.setControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED))
        return false;
    // FALSE keeps handles opened with these attributes from being inherited by child processes.
    attributes_ = {sizeof attributes_, &descriptor_, FALSE};
    return true;
}
