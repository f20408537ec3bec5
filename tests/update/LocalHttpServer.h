#pragma once
// A small HTTP server on 127.0.0.1 for tests of downloads: Python's http.server run as
// a host process, serving the files below a folder of the test. It picks a free port
// itself and stops when the object goes (or after five minutes at the latest).
#include <filesystem>
#include <string>
#include <windows.h>

#include "support/TempFolder.h"

namespace testsupport {

class LocalHttpServer {
public:
    explicit LocalHttpServer(const std::filesystem::path& root);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:port", without a trailing slash.
    const std::string& address() const { return address_; }

private:
    TempFolder control_; // the script, the port file and the stop file
    HANDLE process_ = nullptr;
    std::string address_;
};

// An address on 127.0.0.1 where nothing listens: connections are refused at once.
std::string refusingAddress();

} // namespace testsupport
