#pragma once
// What the repair of one checked line does, as a list of steps over the system. The
// steps are decided here from the line and its finding object alone; RepairRun carries
// them out.
#include <optional>
#include <string>
#include <vector>

#include "workshop/FindingClasses.h"

struct RepairStep {
    enum class Action {
        StopService,       // name
        WriteIniEntry,     // path (the INI file as the finding names it), section, name, value
        DeleteIniEntry,    // path, section, name (empty: the whole section)
        RemoveFile,        // path: an existing file; a DLL server is unregistered first unless `view`
                           // is the 64-bit half, whose servers a 32-bit program cannot load; name:
                           // the class the server is registered for, when the finding names it
        EditFile,          // path: in an existing file, the first `section` text (case kept) becomes `value`
        // The registry steps act in the half of the registry `view` names.
        DeleteValue,       // root, path (key), name (empty: the default value)
        DeleteKeyTree,     // root, path (parent key), name (the subkey, with everything below)
        WriteInteger,      // root, path (key, created), name, integer
        WriteText,         // root, path (key, created), name, value
    };
    static RepairStep stopService(std::string name) { return {.action = Action::StopService, .name = std::move(name)}; }
    static RepairStep writeIniEntry(std::string file, std::string section, std::string key, std::string value) {
        return {.action = Action::WriteIniEntry, .path = std::move(file), .section = std::move(section),
                .name = std::move(key), .value = std::move(value)};
    }
    static RepairStep deleteIniEntry(std::string file, std::string section, std::string key) {
        return {.action = Action::DeleteIniEntry, .path = std::move(file), .section = std::move(section),
                .name = std::move(key)};
    }
    static RepairStep removeFile(std::string path, std::string serverClass = {}) {
        return {.action = Action::RemoveFile, .path = std::move(path), .name = std::move(serverClass)};
    }
    static RepairStep editFile(std::string path, std::string search, std::string replacement) {
        return {.action = Action::EditFile, .path = std::move(path), .section = std::move(search),
                .value = std::move(replacement)};
    }
    static RepairStep deleteValue(RegistryRoot root, std::string key, std::string name) {
        return {.action = Action::DeleteValue, .root = root, .path = std::move(key), .name = std::move(name)};
    }
    static RepairStep deleteKeyTree(RegistryRoot root, std::string parent, std::string subkey) {
        return {.action = Action::DeleteKeyTree, .root = root, .path = std::move(parent), .name = std::move(subkey)};
    }
    static RepairStep writeInteger(RegistryRoot root, std::string key, std::string name, int integer) {
        return {.action = Action::WriteInteger, .root = root, .path = std::move(key), .name = std::move(name),
                .integer = integer};
    }
    static RepairStep writeText(RegistryRoot root, std::string key, std::string name, std::string value) {
        return {.action = Action::WriteText, .root = root, .path = std::move(key), .name = std::move(name),
                .value = std::move(value)};
    }

    Action action;
    RegistryRoot root = RegistryRoot::CurrentUser;
    std::string path{};
    std::string section{};
    std::string name{};
    std::string value{};
    int integer = 0;
    RegistryView view = RegistryView::Native;

    bool operator==(const RepairStep&) const = default;
};

// The steps for one line, in order.
std::vector<RepairStep> repairSteps(const ReportLine& line);

// The service a "Service: " line names: the text after its first "(" up to the next
// ")"; nothing for any other line.
std::optional<std::string> serviceOfLine(const std::string& line);

// The decimal value of a 32-bit integer text with an optional sign; nothing otherwise.
std::optional<int> decimalInteger(const std::string& text);
