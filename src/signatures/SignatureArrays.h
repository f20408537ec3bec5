#pragma once
// The thirteen signature arrays the main window owns for a whole run, filled once by
// the loader and read-only afterwards.
#include <cstddef>
#include <string>
#include <vector>

#include "signatures/SignatureRecords.h"

struct SignatureArrays {
    std::vector<std::string> MaliciousActiveX; // kill-bit key paths, at most 255 characters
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
};
