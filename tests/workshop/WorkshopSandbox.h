#pragma once
// A system of the test's own for the workshop's checks and repairs: test keys stand
// for HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT, a temp folder for
// the Windows and system folders.
#include <windows.h>

#include <optional>
#include <string>

#include "support/RegistryTestKey.h"
#include "support/TempFolder.h"
#include "workshop/SystemSources.h"

class WorkshopSandbox {
public:
    WorkshopSandbox();

    const SystemSources& sources() const { return sources_; }

    const testsupport::RegistryTestKey& currentUser() const { return currentUser_; }
    const testsupport::RegistryTestKey& localMachine() const { return localMachine_; }
    const testsupport::RegistryTestKey& classesRoot() const { return classesRoot_; }
    const testsupport::TempFolder& folder() const { return folder_; }

    // A class registration: CLSID\<clsid> with its name and server file.
    void registerClass(const std::string& clsid, const std::string& name, const std::string& serverFile) const;
    // Writes a text file below the Windows folder.
    std::string writeWindowsFile(const std::string& name, const std::string& content) const;

    static bool keyExists(const testsupport::RegistryTestKey& root, const std::string& path);
    static bool valueExists(const testsupport::RegistryTestKey& root, const std::string& path, const std::string& name);

private:
    testsupport::RegistryTestKey currentUser_{"workshop"};
    testsupport::RegistryTestKey localMachine_{"workshop"};
    testsupport::RegistryTestKey classesRoot_{"workshop"};
    testsupport::TempFolder folder_;
    SystemSources sources_;
};

// A text value of the real HKEY_CURRENT_USER set for one test; the value as it was (or
// its absence) comes back at the end.
class ScopedUserValue {
public:
    ScopedUserValue(std::string key, std::string name, const std::string& value);
    ~ScopedUserValue();
    ScopedUserValue(const ScopedUserValue&) = delete;
    ScopedUserValue& operator=(const ScopedUserValue&) = delete;

private:
    std::string key_;
    std::string name_;
    std::optional<std::string> previous_;
};
