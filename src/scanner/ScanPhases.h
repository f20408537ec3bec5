#pragma once
// The six phases a quick or full scan runs before any walk: processes in memory,
// Internet Explorer cookies, known folders, known file locations, registry keys and
// registry values. Each phase ends as soon as a stop is requested.
#include <functional>
#include <string>

#include "components/FileSearch.h"
#include "scanner/FileMatcher.h"
#include "scanner/ProcessMatch.h"
#include "scanner/ScanEnvironment.h"
#include "scanner/ScanProgress.h"
#include "scanner/ScanRecorder.h"

// The running processes, one entry each in the order the process list has them: the
// executable's full path (in the system folder when the reported folder does not
// exist; empty when the name cannot be read) and the identifier.
std::vector<RunningProcess> RunningProcessSnapshot();

class ScanPhases {
public:
    ScanPhases(const ScanEnvironment& environment, ScanProgress& progress, ScanRecorder& recorder,
               const FileMatcher& matcher, std::function<bool()> running)
        : environment_(environment), progress_(progress), recorder_(recorder), matcher_(matcher),
          running_(std::move(running)) {}

    // All six for a quick scan; a full scan leaves out the folders and file locations
    // (their titles still show).
    void run(bool quickScan);

    void processes();
    void cookies();
    // The cookies of one folder; false when the scan was stopped.
    bool cookiesIn(const std::string& folder);
    void folders();
    void fileLocations();
    void registryKeys();
    void registryValues();

private:
    // One more item: counted, named, and whether the phase goes on.
    bool nextItem(const std::string& text);
    // The profiles a signature path is expanded for: every one for the two per-user
    // placeholders, else the first.
    std::vector<int> profilesFor(std::string_view path) const;
    // The first cookie-content signature, in database order, found in the file.
    const TSpywareCookieStrings* cookieContentMatch(const std::string& cookiePath);

    const ScanEnvironment& environment_;
    ScanProgress& progress_;
    ScanRecorder& recorder_;
    const FileMatcher& matcher_;
    std::function<bool()> running_;
    TFileSearch cookieSearch_;
};
