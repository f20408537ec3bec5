#pragma once
// What a full or custom scan does with each file the walker reports: the filters, the
// checksum taken once, the matching chain and the bookkeeping of its match.
//
// The read of a file (its checksum and virus pattern scan) depends on its content
// alone. With more than one scan thread, a few reader threads read the files the walk
// has reached while this thread matches the files read before, oldest first: every
// decision, counter and finding stays on the window's thread and comes out in walk
// order, as if each file had been read here.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scanner/FileMatcher.h"
#include "scanner/InOrderWorkers.h"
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
    // The walk has ended: the files still being read are matched (unless the walk was
    // stopped) and the reader threads end.
    void finishWalk();
    // Stop: the reader threads end, each after the block it is reading, before this
    // returns; the files they had not handed back are not matched.
    void stopWalk();

    bool isForeignFile(const std::string& path) override;
    bool isNamedByFinding(const std::string& upperCasedPath) override;
    std::optional<std::string> virusPatternHit(const std::string& path) override;
    void processMessages() override { progress_.processMessagesWhenDue(); }

private:
    struct WalkedFile {
        std::string path;
        bool matched = false; // passed the filters that come before any lookup
        FileMatchSettings settings;
        WalkedFileContent content;
    };

    void startWalk();
    WalkedFile describe(const std::string& path) const;
    // Waits for the oldest file in flight, keeping the window responsive, and matches
    // it; false when the walk was stopped meanwhile.
    bool matchOldestWhenRead();
    void matchRead(const WalkedFile& file);
    void trimWorkingSetWhenDue();

    const ScanEnvironment& environment_;
    ScanProgress& progress_;
    ScanRecorder& recorder_;
    const FileMatcher& matcher_;
    WalkedFileReader reader_;
    // The virus pattern scan of the file being matched, done while it was read.
    int virusPattern_ = 0;
    DWORD lastTrim_ = 0;
    // The thread count of the walk under way; none between walks.
    std::optional<int> threads_;
    std::vector<WalkedFileReader> readers_; // one per reader thread
    std::unique_ptr<InOrderWorkers<WalkedFile>> workers_;
};
