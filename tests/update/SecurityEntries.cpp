/*
 * Turns the access list of a security descriptor into plain flags and a set of SID strings that
 * tests can compare. The default owner of the process is given in the same text form, so it can be
 * looked up in that set.
 */
#include "update/SecurityEntries.h"

#include <sddl.h>

#include <vector>

namespace testsupport {

namespace {

std::string sidText(PSID sid) {
    char* text = nullptr;
    if (!ConvertSidToStringSidA(sid, &text))
        return "?";
    // The system allocates the text, so it is copied before LocalFree releases it.
    std::string copy = text;
    LocalFree(text);
    return copy;
}

} // namespace

SecurityEntries securityEntriesOf(PSECURITY_DESCRIPTOR descriptor) {
    SecurityEntries entries;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    // A descriptor without a list, or with a null one, gives the untouched default entries.
    if (!descriptor || !GetSecurityDescriptorControl(descriptor, &control, &revision) ||
        !GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) || !present || !dacl)
        return entries;
    entries.hasDacl = true;
    // A protected list takes no entries from the parent folder.
    entries.inherits = (control & SE_DACL_PROTECTED) == 0;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* entry = nullptr;
        if (!GetAce(dacl, i, &entry))
            continue;
        // SidStart is the first part of a SID stored inside the entry itself, hence its address.
        if (static_cast<const ACE_HEADER*>(entry)->AceType == ACCESS_ALLOWED_ACE_TYPE)
            entries.allowed.insert(sidText(&static_cast<ACCESS_ALLOWED_ACE*>(entry)->SidStart));
        else
            entries.otherEntries = true;
    }
    return entries;
}

std::string defaultOwnerSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    // This first call only asks for the size.
    GetTokenInformation(token, TokenOwner, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    std::string owner;
    // Owner points into the buffer, so the text is made while the buffer lives.
    if (size && GetTokenInformation(token, TokenOwner, buffer.data(), size, &size))
        owner = sidText(reinterpret_cast<TOKEN_OWNER*>(buffer.data())->Owner);
    CloseHandle(token);
    return owner;
}

} // namespace testsupport
