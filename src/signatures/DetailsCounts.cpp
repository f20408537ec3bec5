#include "signatures/DetailsCounts.h"

DetailsCounts countDetails(const SignatureArrays& arrays, std::size_t virusNameCount) {
    DetailsCounts counts{};
    counts.virusChecksums = arrays.VirusIDs.size();
    counts.activeX = arrays.MaliciousActiveX.size();
    counts.files = arrays.SpywareFiles.size();
    counts.folders = arrays.SpywareFolders.size();
    counts.registryKeys = arrays.SpywareRegistryKeys.size() + arrays.SpywareRegistryDeep.size();
    counts.registryValues = arrays.SpywareRegistryValues.size();
    counts.wildcards = arrays.SpywareWildcards.size();
    counts.cookieNames = arrays.SpywareCookieNames.size();
    counts.cookieStrings = arrays.SpywareCookieStrings.size();
    counts.processes = arrays.SpywareProcesses.size();
    counts.fileChecksums = arrays.checksumCount;
    counts.total = counts.virusChecksums + counts.activeX + counts.files + counts.folders + counts.registryKeys +
                   counts.registryValues + counts.wildcards + counts.cookieNames + counts.cookieStrings +
                   counts.processes + virusNameCount;
    return counts;
}
