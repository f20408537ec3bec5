#pragma once
// "release.txt", the update site's one signed statement of what it offers: the release
// number of its setup program, the serial number of its signature database, and the
// size and SHA-256 of every file it serves. The publisher signs it like every file of
// the site ("release.txt.sig256", "release.txt.sig"); a client with the publisher's key
// checks that signature first and then each file it downloads against the manifest's
// entry, so that neither an older file the publisher once signed (replay, downgrade) nor
// a file of another release (mix and match) is ever taken for the current one.
//
// The text (lines end with CR LF or LF; blank lines are skipped):
//   Varnholt release manifest
//   Release=403
//   DatabaseSerial=2027010301
//   File=/liveupdate/update.dat,183724,<64 lower-case hexadecimal digits>
//   File=/liveupdate/Varnholt-setup.exe,1048576,<64 lower-case hexadecimal digits>
// The first line is exactly the title. Release and DatabaseSerial are whole decimal
// numbers from 0 to 2147483647 (the setup program compares them as 32-bit numbers) and
// appear once each; each File line names a site path (from "/"), its size in bytes and
// its SHA-256, every path once. Lines of other keys are left for later releases and
// skipped; a line without "=", a second Release, a malformed number or hash refuse the
// whole manifest.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "update/DownloadLimits.h"

// Where the manifest lies on the update site; its signatures are this path with ".sig256"
// and ".sig" added. A text longer than manifestMaximumBytes is no manifest.
inline constexpr const char* releaseManifestPath = "/release.txt";

struct ManifestFile {
    std::uint64_t size = 0;
    std::string sha256; // lower-case hexadecimal
};

struct ReleaseManifest {
    int release = 0;
    int databaseSerial = 0;
    std::map<std::string, ManifestFile, std::less<>> files; // by site path

    // The entry of this site path, or nullptr when the manifest does not offer it.
    const ManifestFile* file(std::string_view sitePath) const;
};

std::optional<ReleaseManifest> parseReleaseManifest(std::string_view text);

// Whether these bytes are the file the entry describes: its size and its SHA-256.
bool matchesManifestFile(const ManifestFile& entry, std::string_view bytes);
