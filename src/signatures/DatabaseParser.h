#pragma once
// Reads the sectioned database text into the signature arrays (unsorted).
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string_view>

#include "signatures/SignatureArrays.h"

// The digest of no data; it never counts as a signature.
inline constexpr std::string_view EmptyDataDigest = "d41d8cd98f00b204e9800998ecf8427e";

// Called before each line with its index and the number of lines.
using DatabaseLineProgress = std::function<void(std::size_t index, std::size_t count)>;

// Reads the text in two passes over its blocks, which may end anywhere: the first
// counts the records of each array so that every array is allocated once at its final
// size, the second fills them. The whole text need never be in memory at once.
class DatabaseTextParser {
public:
    explicit DatabaseTextParser(DatabaseLineProgress beforeLine = {});
    ~DatabaseTextParser();
    DatabaseTextParser(const DatabaseTextParser&) = delete;
    DatabaseTextParser& operator=(const DatabaseTextParser&) = delete;

    // First pass: the blocks of the whole text, in order.
    void count(std::string_view block);
    // Second pass: the same blocks again, in order.
    void fill(std::string_view block);
    SignatureArrays finish();

private:
    struct State;
    void countLine(std::string_view line);
    void startFilling();
    void fillLine(std::string_view line);

    DatabaseLineProgress beforeLine_;
    SignatureArrays arrays_;
    std::unique_ptr<State> state_;
    std::size_t lineCount_ = 0;
    std::size_t lineIndex_ = 0;
    bool filling_ = false;
};

SignatureArrays parseDatabaseText(std::string_view text, const DatabaseLineProgress& beforeLine = {});

inline constexpr std::size_t DatabaseBlockSize = 65536;

// Both passes over a seekable stream; nothing when it cannot be read to its end.
std::optional<SignatureArrays> parseDatabaseStream(std::istream& in, const DatabaseLineProgress& beforeLine = {});
