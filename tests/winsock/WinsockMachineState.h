#pragma once
// What a Winsock repair changes on the machine, saved when a test starts and put back
// exactly when it ends: the Winsock and WinSock2 service keys with everything below
// them, the hosts files of both families with their backups, and the TCP reset log.
#include <windows.h>

#include <map>
#include <optional>
#include <string>

namespace winsocktests {

struct RawValue {
    DWORD type = REG_NONE;
    std::string data;
    bool operator==(const RawValue&) const = default;
};

// A key of HKEY_LOCAL_MACHINE with its values and subkeys.
struct KeyTree {
    std::map<std::string, RawValue> values;
    std::map<std::string, KeyTree> subkeys;
    bool operator==(const KeyTree&) const = default;
};

std::optional<KeyTree> readKeyTree(const std::string& key);

struct SavedFile {
    std::string path;
    std::optional<std::string> content;
    DWORD attributes = 0;
};

class WinsockMachineState {
public:
    WinsockMachineState();
    ~WinsockMachineState();
    WinsockMachineState(const WinsockMachineState&) = delete;
    WinsockMachineState& operator=(const WinsockMachineState&) = delete;

    // The Winsock and WinSock2 service keys as they are now, by their names.
    static std::map<std::string, KeyTree> serviceKeys();

private:
    std::map<std::string, KeyTree> keys_;
    std::map<std::string, SavedFile> files_;
};

// Registry and file helpers of the tests.
void setMachineText(const std::string& key, const std::string& name, const std::string& text);
void deleteMachineValue(const std::string& key, const std::string& name);
void deleteMachineKey(const std::string& key);
std::optional<std::string> machineText(const std::string& key, const std::string& name);
std::optional<DWORD> machineDword(const std::string& key, const std::string& name);
std::optional<std::string> fileContent(const std::string& path);
void writeFile(const std::string& path, const std::string& content);
void removeFile(const std::string& path);

} // namespace winsocktests
