#pragma once
// The thirteen signature arrays the main window owns for a whole run, filled once by
// the loader and read-only afterwards.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "signatures/SignatureRecords.h"

// Blocks of database text that never move once made.
using SignatureText = std::vector<std::unique_ptr<char[]>>;

struct SignatureArrays {
    std::vector<std::string_view> MaliciousActiveX; // kill-bit key paths, at most 255 characters
    std::vector<TVirusID> VirusIDs;
    std::vector<TSpywareFile> SpywareFiles;
    std::vector<TSpywareFolder> SpywareFolders;
    std::vector<TSpywareRegistryKey> SpywareRegistryKeys;
    std::vector<TSpywareRegistryValue> SpywareRegistryValues;
    std::vector<TSpywareRegistryDeep> SpywareRegistryDeep;
    std::vector<TSpywareWildcards> SpywareWildcards;
    std::vector<TSpywareCookieNames> SpywareCookieNames;
    std::vector<TSpywareCookieStrings> SpywareCookieStrings;
    std::vector<TSpywareProcesses> SpywareProcesses;
    std::vector<TSpywareMD5> SpywareMD5s;
    std::vector<TSpywareDescription> SpywareDescriptions;

    // "[Virus]" records plus "[Files]" and "[Processes]" records with a non-empty MD5,
    // the empty-data digest included (it is counted but never looked up).
    std::size_t checksumCount = 0;

    // The database text every field above points into, in blocks that never move;
    // shared, so that a copy of the arrays keeps it too. Arrays filled by hand from
    // literals need none.
    std::shared_ptr<const SignatureText> text;
};
