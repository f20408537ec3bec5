#pragma once
// What a full or custom scan does with each file the walker reports: the filters, the
// checksum taken once, the matching chain and the bookkeeping of its match.
#include <windows.h>

#include <string>

#include "scanner/FileMatcher.h"
#include "scanner/ScanEnvironment.h"
#include "scanner/ScanProgress.h"
#include "scanner/ScanRecorder.h"
#include "scanner/WalkedFileRead.h"

class WalkedFileCheck : public FileMatchChecks {
public:
    WalkedFileCheck(const ScanEnvironment& environment, ScanProgress& progress, ScanRecorder& recorder,
                    const FileMatcher& matcher)
        : environment_(environment), progress_(progress), recorder_(recorder), matcher_(matcher),
          reader_(environment.virusPatterns) {}

    // The walker's file event.
    void RecurseDirFileFound(const std::string& fileName);

    bool isForeignFile(const std::string& path) override;
    bool isNamedByFinding(const std::string& upperCasedPath) override;
    std::optional<std::string> virusPatternHit(const std::string& path) override;
    void processMessages() override { progress_.processMessagesWhenDue(); }

private:
    void trimWorkingSetWhenDue();

    const ScanEnvironment& environment_;
    ScanProgress& progress_;
    ScanRecorder& recorder_;
    const FileMatcher& matcher_;
    WalkedFileReader reader_;
    // The virus pattern scan of the file being matched, done while it was read.
    int virusPattern_ = 0;
    DWORD lastTrim_ = 0;
};
