#pragma once
// A security descriptor for files and folders that only the owner of this process's new
// objects and the Administrators group may open, inheriting nothing from the folder
// they are made in. The owner is the token's default owner: the Administrators group
// itself for a token with administrator rights, so that on Windows Vista and later a
// process of the same user without them is shut out as well.
//
// NT family only; the 95 family has no access control (attributes() is nullptr there).
// The functions that build it are looked up at run time, since Windows 95 lacks them.
#include <windows.h>

#include <vector>

class PrivateSecurity {
public:
    PrivateSecurity();
    PrivateSecurity(const PrivateSecurity&) = delete;
    PrivateSecurity& operator=(const PrivateSecurity&) = delete;

    // False on the NT family when the descriptor could not be built: nothing may then
    // be made with it.
    bool valid() const { return valid_; }
    // For CreateDirectory and CreateFile; nullptr on the 95 family.
    SECURITY_ATTRIBUTES* attributes() { return usable_ ? &attributes_ : nullptr; }

private:
    bool build();

    bool valid_ = false;
    bool usable_ = false;
    std::vector<unsigned char> ownerSid_;
    std::vector<unsigned char> administratorsSid_;
    std::vector<unsigned char> acl_;
    SECURITY_DESCRIPTOR descriptor_{};
    SECURITY_ATTRIBUTES attributes_{};
};
