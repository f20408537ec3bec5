/*
 * Makes a freshly named folder for one download, holds it open where the system allows, and
 * removes it again; a separate sweep clears folders that earlier runs could not remove. Creation
 * and sweep share one name pattern, so a change to the prefix or digit count affects both. An
 * empty path is the sign of failure throughout, and removal returns the object to that state.
 */
#include "update/UpdateFolder.h"

#include "components/WindowsFamily.h"

#include <windows.h>
#include <wincrypt.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

namespace {

constexpr const char* namePrefix = "Varnholt-update-";
constexpr std::size_t randomDigits = 16;

// 64 bits from the system's random generator; nothing when CryptoAPI is missing, and
// then the setup program could not be checked either.
std::optional<std::string> randomHexDigits() {
    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
        return std::nullopt;
    // Each byte becomes two digits, so 8 bytes give the 16 of the name; 0x3F becomes "3F".
    BYTE bytes[randomDigits / 2] = {};
    const bool made = CryptGenRandom(provider, sizeof bytes, bytes) != 0;
    CryptReleaseContext(provider, 0);
    if (!made)
        return std::nullopt;
    std::string digits;
    for (BYTE byte : bytes) {
        digits += "0123456789ABCDEF"[byte >> 4];
        digits += "0123456789ABCDEF"[byte & 0x0F];
    }
    return digits;
}

// The search pattern of the sweep ends in a wildcard, so the exact length and the digits are
// checked here before anything is deleted.
bool isUpdateFolderName(const std::string& name) {
    const std::string_view prefix(namePrefix);
    return name.size() == prefix.size() + randomDigits && name.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// Expects a trailing backslash, since the file name is appended directly. RemoveDirectory fails on
// a folder that is not empty, which is what keeps one with other contents in place.
void removeFolderAndSetup(const std::string& folder) {
    DeleteFileA((folder + setupFileName).c_str());
    RemoveDirectoryA(folder.c_str());
}

} // namespace

UpdateFolder::UpdateFolder(const std::string& temporaryFolder) {
    if (temporaryFolder.empty() || !security_.valid())
        return;
    // A name that is taken (by chance or by a folder planted there) is never reused.
    for (int attempt = 0; attempt < 8 && path_.empty(); ++attempt) {
        const auto digits = randomHexDigits();
        if (!digits)
            return;
        const std::string folder = temporaryFolder + namePrefix + *digits;
        if (CreateDirectoryA(folder.c_str(), security_.attributes()))
            path_ = folder + "\\";
        else if (GetLastError() != ERROR_ALREADY_EXISTS)
            return;
    }
    if (path_.empty() || !IsNtFamily())
        return; // the 95 family cannot open a folder as a file
    // Backup semantics are what lets CreateFile open a folder. Sharing reads and writes but not
    // deletion still allows files to be made inside while the folder itself cannot be renamed or
    // removed.
    held_.reset(CreateFileA(path_.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    // A folder that cannot be held is given up, and valid() then returns false.
    if (!held_)
        remove();
}

UpdateFolder::~UpdateFolder() { remove(); }

void UpdateFolder::remove() {
    // The handle goes first: it does not share deletion, so the folder could not be removed while
    // it is open.
    held_.reset();
    if (!path_.empty())
        removeFolderAndSetup(path_);
    // With the path empty, a second call, such as the destructor's after a failed constructor,
    // deletes nothing.
    path_.clear();
}

void SweepStaleUpdateFolders(const std::string& temporaryFolder) {
    if (temporaryFolder.empty())
        return;
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA((temporaryFolder + namePrefix + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const DWORD attributes = found.dwFileAttributes;
        // A reparse point may lead to a folder elsewhere, and the deletion would follow it there.
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
            isUpdateFolderName(found.cFileName))
            removeFolderAndSetup(temporaryFolder + found.cFileName + "\\");
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

std::string TemporaryFolder() {
    char folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    // On failure the length is 0, and for a buffer too small it is the size needed; both give an
    // empty string.
    return std::string(folder, length > MAX_PATH ? 0 : length);
}
