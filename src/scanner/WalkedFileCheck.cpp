#include "scanner/WalkedFileCheck.h"

#include <chrono>

#include "components/ProgramFolder.h"
#include "components/WindowsFamily.h"
#include "scanner/ForeignFile.h"
#include "scanner/ScanThreads.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"

namespace {

// Asking the system to page the whole process out costs more than hashing a small
// file; once a second keeps the resident memory of a long walk just as small.
constexpr DWORD trimInterval = 1000;

// Files read ahead of the matching, per reader thread: enough that no reader waits for
// the matching while the memory stays a few blocks and results per thread.
constexpr std::size_t filesInFlightPerThread = 4;

// How long the window's thread waits for a file's read before it looks at its messages.
constexpr std::chrono::milliseconds readWait{10};

int configuredScanThreads() {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const IniFile settings(SettingsFileName());
    return ScanThreadCount(system.dwNumberOfProcessors, settings.readInteger("Scan", "ScanThreads", MaxScanThreads));
}

} // namespace

void WalkedFileCheck::trimWorkingSetWhenDue() {
    const DWORD now = GetTickCount();
    if (now - lastTrim_ < trimInterval || !IsNtFamily())
        return;
    lastTrim_ = now;
    SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}

void WalkedFileCheck::startWalk() {
    threads_ = configuredScanThreads();
    if (*threads_ < 2)
        return;
    readers_.reserve(static_cast<std::size_t>(*threads_));
    for (int thread = 0; thread < *threads_; ++thread)
        readers_.emplace_back(environment_.virusPatterns);
    workers_ = std::make_unique<InOrderWorkers<WalkedFile>>(
        static_cast<unsigned>(*threads_), filesInFlightPerThread * static_cast<std::size_t>(*threads_),
        [this](WalkedFile& file, unsigned worker, const std::atomic<bool>& cancelled) {
            file.content = readers_[worker].read(file.path, file.settings.virusScanner, &cancelled);
        });
    // Readers the system could not start are done without; with none, this thread
    // reads each file itself.
    if (workers_->started() == 0) {
        workers_.reset();
        readers_.clear();
    }
}

WalkedFileCheck::WalkedFile WalkedFileCheck::describe(const std::string& path) const {
    WalkedFile file;
    file.path = path;
    file.matched = !IsOutsideWalkMatching(path, environment_.settings.chkSkipNonEXE(), ProgramFolder());
    if (file.matched)
        file.settings = {environment_.settings.chkFullReport(), environment_.settings.chkEnableVirusScanner()};
    return file;
}

void WalkedFileCheck::RecurseDirFileFound(const std::string& fileName) {
    if (!threads_)
        startWalk();
    if (!workers_) {
        trimWorkingSetWhenDue();
        progress_.item(fileName);
        WalkedFile file = describe(fileName);
        if (!file.matched)
            return;
        file.content = reader_.read(fileName, file.settings.virusScanner);
        matchRead(file);
        return;
    }
    // The settings are read when the walk reaches the file, a few files before it is
    // matched; the Settings page cannot be reached while a scan runs.
    WalkedFile file = describe(fileName);
    const bool needsRead = file.matched;
    workers_->push(std::move(file), needsRead);
    while (workers_->full() && matchOldestWhenRead()) {
    }
}

bool WalkedFileCheck::matchOldestWhenRead() {
    for (;;) {
        if (workers_->cancelled())
            return false;
        if (std::optional<WalkedFile> file = workers_->takeOldest(readWait)) {
            trimWorkingSetWhenDue();
            progress_.item(file->path);
            if (file->matched)
                matchRead(*file);
            return true;
        }
        progress_.processMessagesWhenDue();
    }
}

void WalkedFileCheck::matchRead(const WalkedFile& file) {
    virusPattern_ = file.content.virusPattern;
    if (const auto match = matcher_.match(file.path, file.content.checksum, file.settings, *this))
        recorder_.record(*match);
}

void WalkedFileCheck::finishWalk() {
    if (workers_) {
        while (!workers_->empty() && matchOldestWhenRead()) {
        }
        workers_.reset();
        readers_.clear();
    }
    threads_.reset();
}

void WalkedFileCheck::stopWalk() {
    if (workers_)
        workers_->cancel();
}

bool WalkedFileCheck::isForeignFile(const std::string& path) { return IsForeignFile(path); }

bool WalkedFileCheck::isNamedByFinding(const std::string& upperCasedPath) {
    return recorder_.isNamedByFinding(upperCasedPath);
}

std::optional<std::string> WalkedFileCheck::virusPatternHit(const std::string& /*path*/) {
    // Files that are no executable image, and unreadable ones, give no hit.
    const int index = virusPattern_;
    const auto& names = environment_.virusPatterns.VirusNames;
    if (index < 1 || static_cast<std::size_t>(index) > names.size())
        return std::nullopt;
    return names[static_cast<std::size_t>(index) - 1];
}
