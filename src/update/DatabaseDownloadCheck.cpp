#include "update/DatabaseDownloadCheck.h"

#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "signatures/DetailsCounts.h"
#include "signatures/StoredDatabase.h"

// Read exactly as the program loads its database.
bool isSignatureDatabase(std::string_view fileBytes, const DatabaseKeys& keys) {
    try {
        const std::optional<SignatureArrays> arrays = readStoredDatabase(std::string(fileBytes), keys, {});
        return arrays && countDetails(*arrays, 0).total > 0;
    } catch (const std::bad_alloc&) {
        // A download that inflates beyond the memory the process can have (a damaged
        // or hostile one) is no database either.
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}
