/*
 * Supplies the scan tests with things to find: files, folders and registry keys, plus the
 * checksums, names and byte patterns that signatures need to match them. Planting happens in a
 * constructor or a member call and removal in the destructor, so the object has to outlive the
 * scan. Names carry the process identifier, which keeps parallel test programs apart.
 */
#include "ScanTraces.h"

#include <shlobj.h>

#include <cstdio>
#include <fstream>

#include "signatures/Md5.h"

namespace scantest {

std::string md5Of(const std::string& content) { return Md5::hexOf(content); }

std::string uniqueName(const std::string& base) { return base + "-" + std::to_string(GetCurrentProcessId()); }

std::string uniqueClassId(int n) {
    char id[64];
    // The last group is the process identifier in eight digits and n in four: process 0x1A2B with
    // n = 3 ends in "00001A2B0003". The mask keeps n from widening the group.
    std::snprintf(id, sizeof id, "{5641524E-5343-414E-5445-%08lX%04X}", GetCurrentProcessId(), n & 0xFFFF);
    return id;
}

std::string cookieFolder() {
    char folder[MAX_PATH] = {};
    SHGetSpecialFolderPathA(nullptr, folder, CSIDL_COOKIES, TRUE);
    return folder;
}

std::string tempFolder() {
    char folder[MAX_PATH] = {};
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    std::string text(folder, length);
    if (!text.empty() && text.back() == '\\')
        text.pop_back();
    return text;
}

// Files go first, since RemoveDirectoryA refuses a folder that is not empty. Parents were recorded
// before their subfolders, so going backwards removes the deepest first. The attributes are reset
// because a read-only file cannot be deleted.
PlantedPaths::~PlantedPaths() {
    for (auto file = files_.rbegin(); file != files_.rend(); ++file) {
        SetFileAttributesA(file->c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(file->c_str());
    }
    for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder)
        RemoveDirectoryA(folder->c_str());
}

// Creates missing parents by recursion and records just the folders it made itself, so existing
// ones survive. For "C:\Temp\a" the slash at 7 leads to "C:\Temp", whose slash at 2 ends the
// recursion before the drive. The result is the caller's own string, not a stored copy.
const std::string& PlantedPaths::folder(const std::string& path) {
    const auto slash = path.rfind('\\');
    if (slash != std::string::npos && slash > 2)
        folder(path.substr(0, slash));
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES && CreateDirectoryA(path.c_str(), nullptr))
        folders_.push_back(path);
    return path;
}

const std::string& PlantedPaths::file(const std::string& path, const std::string& content) {
    folder(path.substr(0, path.rfind('\\')));
    std::ofstream(path, std::ios::binary) << content;
    files_.push_back(path);
    return files_.back();
}

namespace {

void deleteTree(HKEY root, const std::string& path) {
    HKEY key;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    char name[256];
    for (;;) {
        // The call overwrites the length with that of the name found, so it is set again for each
        // turn.
        DWORD length = sizeof name;
        // Index 0 is right every time: the subkey found is deleted, and the next one moves to the
        // front.
        if (RegEnumKeyExA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        deleteTree(root, path + "\\" + name);
    }
    RegCloseKey(key);
    RegDeleteKeyA(root, path.c_str());
}

} // namespace

PlantedClassesKey::PlantedClassesKey(const std::string& relativePath)
    : path_("Software\\Classes\\" + relativePath) {
    HKEY key;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
        ERROR_SUCCESS)
        RegCloseKey(key);
}

PlantedClassesKey::~PlantedClassesKey() { deleteTree(HKEY_LOCAL_MACHINE, path_); }

std::string executableImageWith(const std::string& marker) {
    std::string image(64, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    // Offset 60 of the old header holds the position of the new one, here 64, the length of the
    // image so far.
    image[60] = 64;  // the new header follows the old one
    // The explicit length keeps the two zero bytes, at which a plain literal would end.
    image += std::string("PE\0\0", 4);
    image += std::string(244, '\0');
    return image + marker + std::string(16, '\0');
}

std::string hexOf(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    // Reading the bytes as unsigned keeps the table index between 0 and 15 for values above 0x7F
    // too. The letter V, 0x56, becomes "56".
    for (const unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

} // namespace scantest
