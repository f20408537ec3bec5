/*
 * Wraps a WorkshopSandbox and turns it into a setup function that redirects the workshop's
 * sources, hosts file and start page to test data.
 */
#include "WorkshopTestSystem.h"

#include "../workshop/WorkshopSandbox.h"
#include "workshop/AdvancedForm.h"

// The hosts file is written into the sandbox's folder, so sandbox_ must stay declared before
// hostsPath_.
WorkshopTestSystem::WorkshopTestSystem()
    : sandbox_(std::make_unique<WorkshopSandbox>()),
      hostsPath_(sandbox_->folder().write("etc\\hosts", "127.0.0.1 localhost\r\n")) {}

// Defined here because unique_ptr needs the complete WorkshopSandbox to delete it.
WorkshopTestSystem::~WorkshopTestSystem() = default;

const testsupport::RegistryTestKey& WorkshopTestSystem::currentUser() const { return sandbox_->currentUser(); }
const testsupport::RegistryTestKey& WorkshopTestSystem::localMachine() const { return sandbox_->localMachine(); }
const testsupport::TempFolder& WorkshopTestSystem::folder() const { return sandbox_->folder(); }

void WorkshopTestSystem::registerClass(const std::string& clsid, const std::string& name,
                                       const std::string& serverFile) const {
    sandbox_->registerClass(clsid, name, serverFile);
}

AdvancedFormSetup WorkshopTestSystem::setup() const {
    // Captures this, so the system must outlive the returned setup.
    return [this](AdvancedFormOptions& workshop) {
        workshop.sources = sandbox_->sources();
        workshop.hostsPath = hostsPath_;
        workshop.homepageStore = HomepageStore(placement_.subkey());
    };
}
