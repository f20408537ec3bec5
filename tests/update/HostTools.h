#pragma once
// Programs of the Linux host that the update tests need, run from inside Wine: openssl
// makes a publisher's keys and scripts/publish signs a site as a publisher would.
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace testsupport {

// The host path of a file of the Wine prefix.
std::string unixPath(const std::filesystem::path& path);

// Runs a shell command on the host and waits for it (up to a minute); throws when it
// fails. Its output goes to a log shown in the error.
void runHostCommand(const std::string& shellCommand);

// A publisher with a 2048-bit key pair of its own.
class TestPublisher {
public:
    TestPublisher();

    // The key as [Update] PublicKey holds it.
    std::string publicKey() const;
    // scripts/publish of this database (and installer, when given) into `site`, as the
    // release `version` with the database serial `serial`.
    void publish(const std::filesystem::path& site, const std::filesystem::path& database,
                 const std::filesystem::path& installer = {}, int version = 403, int serial = 1) const;

private:
    TempFolder keys_;
};

} // namespace testsupport
