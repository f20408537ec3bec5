/*
 * Saves the Winsock service keys and a few files when a WinsockMachineState is built and writes
 * them back when it is destroyed; the remaining functions are the registry and file helpers of the
 * tests. The constructor reads each key into a KeyTree through readKeyTree. The destructor first
 * deletes the service keys it finds at that moment and then rebuilds the saved ones with
 * writeKeyTree, so nothing added in between survives. Registry paths are relative to
 * HKEY_LOCAL_MACHINE, and writing there needs administrator rights.
 */
#include "WinsockMachineState.h"

#include "system/PathText.h"
#include "winsock/WinsockRules.h"

#include <shlwapi.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace winsocktests {
namespace {

const std::string services = "SYSTEM\\CurrentControlSet\\Services";


// Owns one registry handle and closes it, so it cannot be copied. Creating a key throws on
// failure, while opening one leaves the handle null, and callers that open must test get() to
// learn whether the key is there.
class Key {
public:
    Key(const std::string& path, REGSAM access, bool create) {
        const LONG result = create ? RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, access,
                                                     nullptr, &handle_, nullptr)
                                   : RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, access, &handle_);
        if (result != ERROR_SUCCESS)
            handle_ = nullptr;
        if (create && !handle_)
            throw std::runtime_error("cannot create HKLM\\" + path);
    }
    ~Key() {
        if (handle_)
            RegCloseKey(handle_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY get() const { return handle_; }

private:
    HKEY handle_ = nullptr;
};

// The names of the Winsock and WinSock2 service keys as the registry spells them.
std::vector<std::string> winsockServiceNames() {
    const Key key(services, KEY_READ, false);
    std::vector<std::string> names;
    char name[256];
    for (DWORD index = 0; key.get(); ++index) {
        // RegEnumKeyExA overwrites size with the length of the name it found, so it is set to the
        // full buffer again for each key.
        DWORD size = sizeof name;
        if (RegEnumKeyExA(key.get(), index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        const std::string found(name, size);
        // Compared in capitals because the spelling varies, but kept as found, since the names
        // become the keys of the saved map.
        if (upperAscii(found) == "WINSOCK" || upperAscii(found) == "WINSOCK2")
            names.push_back(found);
    }
    return names;
}

// Creates the key before going down into its subkeys. Values already there but not in the tree
// would stay, which is why the destructor deletes the keys beforehand.
void writeKeyTree(const std::string& path, const KeyTree& tree) {
    const Key key(path, KEY_ALL_ACCESS, true);
    for (const auto& [name, value] : tree.values)
        RegSetValueExA(key.get(), name.c_str(), 0, value.type, reinterpret_cast<const BYTE*>(value.data.data()),
                       static_cast<DWORD>(value.data.size()));
    for (const auto& [name, subtree] : tree.subkeys)
        writeKeyTree(path + "\\" + name, subtree);
}

std::string windowsFolder(UINT(WINAPI* query)(LPSTR, UINT)) {
    char buffer[MAX_PATH + 1] = {};
    query(buffer, MAX_PATH);
    return buffer;
}

std::vector<std::string> savedFilePaths() {
    const WindowsFolders folders{windowsFolder(GetWindowsDirectoryA), windowsFolder(GetSystemDirectoryA)};
    std::vector<std::string> paths;
    // One code for each family: 1 gives the 9x hosts path and 6 the NT one.
    for (const int code : {1, 6}) {
        const std::string hosts = winsockRulesFor(code, folders)->hostsPath;
        paths.push_back(hosts);
        paths.push_back(hostsBackupPath(hosts));
    }
    // Stored as a full path, so the same file is restored even if the current folder changes in
    // the meantime.
    char current[MAX_PATH + 1] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    paths.push_back(std::string(current) + "\\resetlog.txt");
    return paths;
}

} // namespace

// Returns nullopt for a key that cannot be opened and an empty tree for one without values and
// subkeys. Calls itself for each subkey.
std::optional<KeyTree> readKeyTree(const std::string& path) {
    const Key key(path, KEY_READ, false);
    if (!key.get())
        return std::nullopt;
    KeyTree tree;
    char name[16384];
    for (DWORD index = 0;; ++index) {
        DWORD nameSize = sizeof name;
        DWORD type = 0;
        DWORD dataSize = 0;
        // This first call has no data buffer and only asks for the size; the second one fetches
        // the data. It also overwrites nameSize, which therefore has to be reset in between.
        if (RegEnumValueA(key.get(), index, name, &nameSize, nullptr, &type, nullptr, &dataSize) != ERROR_SUCCESS)
            break;
        std::string data(dataSize, '\0');
        nameSize = sizeof name;
        RegEnumValueA(key.get(), index, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                      &dataSize);
        data.resize(dataSize);
        tree.values[std::string(name, nameSize)] = {type, data};
    }
    for (DWORD index = 0;; ++index) {
        DWORD nameSize = sizeof name;
        if (RegEnumKeyExA(key.get(), index, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        const std::string subkey(name, nameSize);
        if (auto subtree = readKeyTree(path + "\\" + subkey))
            tree.subkeys[subkey] = std::move(*subtree);
    }
    return tree;
}

std::map<std::string, KeyTree> WinsockMachineState::serviceKeys() {
    std::map<std::string, KeyTree> keys;
    for (const auto& name : winsockServiceNames())
        if (auto tree = readKeyTree(services + "\\" + name))
            keys[name] = std::move(*tree);
    return keys;
}

WinsockMachineState::WinsockMachineState() : keys_(serviceKeys()) {
    // A file that does not exist is saved without content, which tells the destructor to leave
    // none behind. The map is keyed by path, so a path listed twice is saved once.
    for (const auto& path : savedFilePaths())
        files_[path] = {path, fileContent(path), GetFileAttributesA(path.c_str())};
}

WinsockMachineState::~WinsockMachineState() {
    // The names are listed afresh, because a test may have created a key that was absent at the
    // start or is now spelled differently.
    for (const auto& name : winsockServiceNames())
        deleteMachineKey(services + "\\" + name);
    for (const auto& [name, tree] : keys_)
        writeKeyTree(services + "\\" + name, tree);
    for (const auto& [path, saved] : files_) {
        // Also clears a read-only attribute that would stop writeFile. The saved attributes are
        // set only after writing, for the same reason.
        removeFile(path);
        if (saved.content) {
            writeFile(path, *saved.content);
            SetFileAttributesA(path.c_str(), saved.attributes);
        }
    }
}

void setMachineText(const std::string& path, const std::string& name, const std::string& text) {
    const Key key(path, KEY_SET_VALUE, true);
    // The size counts the closing null, which belongs to the data of a REG_SZ value.
    RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
}

void deleteMachineValue(const std::string& path, const std::string& name) {
    const Key key(path, KEY_SET_VALUE, false);
    if (key.get())
        RegDeleteValueA(key.get(), name.c_str());
}

// Removes the key with everything below it, whereas RegDeleteKeyA refuses a key that has subkeys.
void deleteMachineKey(const std::string& path) {
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, path.c_str());
}

std::optional<std::string> machineText(const std::string& path, const std::string& name) {
    const Key key(path, KEY_QUERY_VALUE, false);
    char data[4096] = {};
    // One byte less than the zeroed buffer, so the text ends in a null even if it was stored
    // without one. Text of more than 4095 bytes makes the query fail and gives nullopt.
    DWORD size = sizeof data - 1;
    DWORD type = 0;
    if (!key.get() || RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data),
                                       &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    return std::string(data);
}

std::optional<DWORD> machineDword(const std::string& path, const std::string& name) {
    const Key key(path, KEY_QUERY_VALUE, false);
    DWORD value = 0;
    DWORD size = sizeof value;
    DWORD type = 0;
    if (!key.get() || RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                                       &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return std::nullopt;
    return value;
}

// Returns nullopt for a file that cannot be opened and an empty string for an empty one. Binary
// mode keeps CR LF as it is, which the exact comparisons in the tests rely on.
std::optional<std::string> fileContent(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void removeFile(const std::string& path) {
    // DeleteFileA fails on a read-only file, so the attributes are reset first. If the file is
    // missing, both calls fail without effect.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
}

} // namespace winsocktests
