#pragma once
// The system the main window's Advanced Workshop works on in the window tests: test
// keys for the registry roots, a temp Windows folder with a hosts file, and a placement
// key for the start page. Kept apart from the main window's headers, whose registry
// roots are the scanner's.
#include <memory>
#include <string>

#include "support/RegistryTestKey.h"
#include "support/TempFolder.h"
#include "workshop/AdvancedWorkshop.h"

class WorkshopSandbox;

class WorkshopTestSystem {
public:
    WorkshopTestSystem();
    ~WorkshopTestSystem();
    WorkshopTestSystem(const WorkshopTestSystem&) = delete;
    WorkshopTestSystem& operator=(const WorkshopTestSystem&) = delete;

    const testsupport::RegistryTestKey& currentUser() const;
    const testsupport::RegistryTestKey& localMachine() const;
    // The Windows folder; its "Startup" subfolder is the user's Startup folder.
    const testsupport::TempFolder& folder() const;
    const testsupport::RegistryTestKey& placement() const { return placement_; }
    // A class registration: its name and server file.
    void registerClass(const std::string& clsid, const std::string& name, const std::string& serverFile) const;

    // Points the workshop at this system.
    AdvancedFormSetup setup() const;
    // The Hosts page looks at the system's own place (for the Windows version the test
    // runs as) in the temp folders, where there is no hosts file.
    void withoutHostsFile() { hostsPath_.clear(); }

private:
    std::unique_ptr<WorkshopSandbox> sandbox_;
    std::string hostsPath_;
    testsupport::RegistryTestKey placement_{"main-window-workshop"};
};
