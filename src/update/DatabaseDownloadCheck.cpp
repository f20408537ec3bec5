#include "update/DatabaseDownloadCheck.h"

#include <optional>
#include <string>
#include <utility>

#include "signatures/DetailsCounts.h"
#include "signatures/StoredDatabase.h"

// Read exactly as the program loads its database; one that inflates beyond the memory
// the process can have (a damaged or hostile download) is no database either.
bool isSignatureDatabase(std::string fileBytes, const DatabaseKeys& keys) {
    const std::optional<SignatureArrays> arrays = readStoredDatabase(std::move(fileBytes), keys, {});
    return arrays && countDetails(*arrays, 0).total > 0;
}
