#pragma once
// Sorts the eight searched signature arrays by their key fields, ascending by the
// upper-cased byte order the lookups use: VirusIDs by Checksum, SpywareFiles by
// FileName, SpywareFolders by Path, SpywareRegistryDeep by SearchText,
// SpywareCookieNames by CookieName, SpywareProcesses by ProcessName, SpywareMD5s by
// MD5, SpywareDescriptions by ThreatName. Records with equal keys keep their file order.
#include "signatures/SignatureArrays.h"

void sortSignatureArrays(SignatureArrays& arrays);
