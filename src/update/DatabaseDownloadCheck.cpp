#include "update/DatabaseDownloadCheck.h"

#include "signatures/DatabaseParser.h"
#include "signatures/DetailsCounts.h"
#include "signatures/ZlibStream.h"

bool isSignatureDatabase(std::string_view fileBytes, const DatabaseKeys& keys) {
    try {
        const std::string text = inflateBuffer(DatabaseCipher(keys).decode(fileBytes));
        return countDetails(parseDatabaseText(text), 0).total > 0;
    } catch (const ZlibError&) {
        return false;
    }
}
