#pragma once
// Plain HTTP GETs through the system's Internet functions, each within limits of its own
// (update/DownloadLimits.h): the whole request, connect included, ends at its deadline,
// a silent server at the silence limit, and a body longer than the size limit fails.
// Caches are bypassed: the update files must come from the server each time.
//
// The system's functions block, and their own time-outs count per read only (a server
// that sends one byte every few seconds never trips them, and some versions ignore the
// connect time-out), so a thread of its own talks to the server and hands each block
// to the caller, who waits for it no longer than the limits allow. A request the caller
// gives up is left to end on its own; it touches nothing of the caller's after that.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "update/DownloadLimits.h"

// Bytes received so far and the total the server announced (0 when it announced none).
// Called about ten times a second, whether bytes come or not, and once more with the
// whole body; a handler that processes window messages keeps the window alive, and it
// may end the download by throwing.
using DownloadProgress = std::function<void(std::uint64_t received, std::uint64_t total)>;

// Takes each block of the body in turn; false ends the download as failed.
using DownloadSink = std::function<bool(const char* data, std::size_t size)>;

// True when the server answered "200 OK" and the whole body arrived within the limits
// and went to `sink`. Any failure (no connection, another status, a limit passed, the
// sink's refusal, an exception of the sink or the progress handler) returns false.
bool Download(const std::string& url, const DownloadLimits& limits, const DownloadSink& sink,
              const DownloadProgress& progress = {});

// Stores the body in `path`. On failure no file is left at `path`.
bool DownloadToFile(const std::string& url, const std::string& path, const DownloadLimits& limits,
                    const DownloadProgress& progress = {});

// The body, or nothing.
std::optional<std::string> HttpGet(const std::string& url, const DownloadLimits& limits,
                                   const DownloadProgress& progress = {});

// Several requests that share one deadline, such as those of the start-up.
class DownloadBudget {
public:
    explicit DownloadBudget(unsigned long milliseconds);
    // Limits for the next request: what is left of the time, the size given. Once the
    // time is spent, a request fails at once.
    DownloadLimits limits(std::uint64_t maximumBytes) const;

private:
    unsigned long started_;
    unsigned long milliseconds_;
};
