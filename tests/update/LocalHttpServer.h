#pragma once
// A small HTTP server on 127.0.0.1 for tests of downloads: Python's http.server run as
// a host process, serving the files below a folder of the test, or a hostile server that
// answers every request below a path (all of them unless told) in one way. It picks a free port itself and stops when the
// object goes (or after five minutes at the latest). It answers one request at a time.
#include <filesystem>
#include <string>
#include <windows.h>

#include "support/TempFolder.h"

namespace testsupport {

class LocalHttpServer {
public:
    enum class Answer {
        Files,
        // "200 OK" and the body "999", one byte every 5 s from the status line on.
        Trickle,
        // "200 OK" announcing 100000 bytes, ten of them, then nothing.
        SilentAfterTenBytes,
        // "200 OK" and zeros as fast as the client takes them, with no length announced
        EndlessBody,
        // or announcing 4000000000 bytes.
        OverlongBody,
    };

    // `hostileBelow`: the paths that get `answer`; the others are served from `root`.
    explicit LocalHttpServer(const std::filesystem::path& root, Answer answer = Answer::Files,
                             const std::string& hostileBelow = "/");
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
