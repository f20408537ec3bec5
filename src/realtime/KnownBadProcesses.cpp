#include "realtime/KnownBadProcesses.h"

#include "components/ProgramFolder.h"
#include "components/WholeFile.h"
#include "findings/PlaceholderFoldersWin32.h"
#include "scanner/FileMatcher.h"
#include "scanner/ProcessMatch.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "signatures/DatabaseSettings.h"
#include "signatures/DatabaseSort.h"
#include "signatures/FileChecksum.h"
#include "signatures/SignatureLookup.h"
#include "signatures/StoredDatabase.h"

namespace {

std::optional<SignatureArrays> readProgramDatabase() {
    std::optional<std::string> stored = readWholeFile(ProgramFolder() + "Varnholt.db");
    if (!stored)
        return std::nullopt;
    auto arrays = readStoredDatabase(std::move(*stored), readDatabaseKeys(IniFile(SettingsFileName())), {});
    if (arrays)
        sortSignatureArrays(*arrays);
    return arrays;
}

} // namespace

KnownBadProcesses::KnownBadProcesses() {
    if (auto arrays = readProgramDatabase()) {
        arrays_ = std::move(*arrays);
        loaded_ = true;
    }
    ReadUserProfiles(folders_);
    ReadPlaceholderFolders(folders_);
}

std::optional<std::string> KnownBadProcesses::threatOf(const std::string& path) const {
    if (!loaded_ || path.empty())
        return std::nullopt;
    std::optional<std::string> checksum;
    const auto checksumOf = [&](const std::string& file) {
        if (!checksum)
            checksum = FileChecksum(file);
        return *checksum;
    };
    // The wildcard masks are for reports of suspicious names only: nothing is ended by them.
    const FileMatcher noWildcards(arrays_);
    const ProcessMatchChecks checks{checksumOf, [this](const std::string& folder) {
                                        return ExpandPathPlaceholders(folder, 0, folders_);
                                    }};
    if (const auto match = MatchRunningProcess({path, "0"}, arrays_, noWildcards, false, checks))
        return match->threat;
    const std::string digest = checksumOf(path);
    const int byChecksum = digest.empty() ? -1 : findSignature(arrays_.SpywareMD5s, &TSpywareMD5::MD5, digest);
    if (byChecksum >= 0)
        return std::string(arrays_.SpywareMD5s[static_cast<std::size_t>(byChecksum)].ThreatName);
    return std::nullopt;
}
