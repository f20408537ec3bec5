#include "update/DatabaseDownloadCheck.h"

#include "signatures/DatabaseParser.h"
#include "signatures/DetailsCounts.h"
#include "signatures/ZlibStream.h"

#include <new>
#include <stdexcept>

bool isSignatureDatabase(std::string_view fileBytes, const DatabaseKeys& keys) {
    try {
        const std::string text = inflateBuffer(DatabaseCipher(keys).decode(fileBytes));
        return countDetails(parseDatabaseText(text), 0).total > 0;
    } catch (const ZlibError&) {
        return false;
    } catch (const std::bad_alloc&) {
        // A download that inflates beyond the memory the process can have (a damaged
        // or hostile one) is no database either.
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}
