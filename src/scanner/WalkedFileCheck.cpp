#include "scanner/WalkedFileCheck.h"

#include "components/ProgramFolder.h"
#include "components/WindowsFamily.h"
#include "scanner/ForeignFile.h"

namespace {

// Asking the system to page the whole process out costs more than hashing a small
// file; once a second keeps the resident memory of a long walk just as small.
constexpr DWORD trimInterval = 1000;

} // namespace

void WalkedFileCheck::trimWorkingSetWhenDue() {
    const DWORD now = GetTickCount();
    if (now - lastTrim_ < trimInterval || !IsNtFamily())
        return;
    lastTrim_ = now;
    SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}

void WalkedFileCheck::RecurseDirFileFound(const std::string& fileName) {
    trimWorkingSetWhenDue();
    progress_.item(fileName);
    if (IsOutsideWalkMatching(fileName, environment_.settings.chkSkipNonEXE(), ProgramFolder()))
        return;
    const FileMatchSettings settings{environment_.settings.chkFullReport(),
                                     environment_.settings.chkEnableVirusScanner()};
    const WalkedFileContent content = reader_.read(fileName, settings.virusScanner);
    virusPattern_ = content.virusPattern;
    if (const auto match = matcher_.match(fileName, content.checksum, settings, *this))
        recorder_.record(*match);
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
