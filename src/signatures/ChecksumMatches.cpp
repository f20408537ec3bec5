#include "signatures/ChecksumMatches.h"

#include <string>

#include "signatures/SignatureKey.h"

bool ChecksumMatches(std::string_view fileChecksum, std::string_view signatureMD5) {
    if (fileChecksum.empty())
        return false;
    return upperAscii(signatureMD5).find(upperAscii(fileChecksum)) != std::string::npos;
}
