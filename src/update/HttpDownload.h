#pragma once
// Plain HTTP GETs through the system's Internet functions, with time-outs so that an
// unreachable server costs seconds, never a hung program. Caches are bypassed: the
// update files must come from the server each time.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Bytes received so far and the total the server announced (0 when it announced none).
using DownloadProgress = std::function<void(std::uint64_t received, std::uint64_t total)>;

// Connect, send and receive time-out of every request, in milliseconds.
inline constexpr unsigned long httpTimeoutMilliseconds = 10000;

// Stores the body of a "200 OK" answer in `path`. Any failure (no connection, another
// status, a write error, an exception of the progress handler) returns false and
// leaves no file at `path`.
bool DownloadToFile(const std::string& url, const std::string& path, const DownloadProgress& progress = {});

// The body of a "200 OK" answer, or nothing.
std::optional<std::string> HttpGet(const std::string& url);
