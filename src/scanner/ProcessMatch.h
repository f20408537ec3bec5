#pragma once
// How a running process is matched: by its executable's name among the process
// signatures, else among the file signatures (then its folder must be the
// signature's), else, when all suspicious items are reported, by a wildcard mask.
#include <functional>
#include <optional>
#include <string>

#include "scanner/FileMatcher.h"
#include "scanner/ScanCounters.h"
#include "signatures/SignatureArrays.h"

struct RunningProcess {
    std::string path;       // the executable's full path; empty when it cannot be read
    std::string processId;  // decimal
};

struct ProcessMatchChecks {
    // The checksum of the executable; asked at most once per process.
    std::function<std::string(const std::string& path)> checksumOf;
    // A signature folder expanded for the first user profile.
    std::function<std::string(const std::string& folder)> expandForFirstProfile;
};

std::optional<Match> MatchRunningProcess(const RunningProcess& process, const SignatureArrays& signatures,
                                         const FileMatcher& wildcards, bool reportAllSuspicious,
                                         const ProcessMatchChecks& checks);
