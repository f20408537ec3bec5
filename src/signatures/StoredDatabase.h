#pragma once
// Reads the stored signature database into its arrays (unsorted) in two threads: a
// worker deciphers the stored bytes in place and inflates them into blocks of whole
// lines, while the calling thread reads the records of each block as it arrives. The
// load takes about the time of the inflation alone, and the text is held once, as the
// records' own storage.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "signatures/DatabaseCipher.h"
#include "signatures/SignatureArrays.h"

// Called on the calling thread, in order.
struct StoredDatabaseSteps {
    // Each deciphered piece of the stored bytes and each block of text; false stops
    // the load. The program keeps both in its work files.
    std::function<bool(std::string_view)> deciphered;
    std::function<bool(std::string_view)> inflated;
    // After every block, and every few milliseconds while waiting for one: how many of
    // the stored bytes have been inflated.
    std::function<void(std::size_t done, std::size_t total)> progress;
};

// A step that appends the bytes to `out`, false once it fails.
std::function<bool(std::string_view)> appendingTo(std::ostream& out);

inline constexpr std::size_t StoredDatabaseBlockSize = 256 * 1024;

// Nothing when the stored bytes do not decipher to a complete zlib stream (wrong key
// words, damaged, truncated, foreign data), when the text or its records do not fit
// into memory, or when a step returned false.
std::optional<SignatureArrays> readStoredDatabase(std::string stored, DatabaseKeys keys,
                                                  const StoredDatabaseSteps& steps,
                                                  std::size_t blockSize = StoredDatabaseBlockSize);
