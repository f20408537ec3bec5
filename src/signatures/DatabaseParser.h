#pragma once
// Reads the sectioned database text into the signature arrays (unsorted). The records
// point into the text, which the arrays keep.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "signatures/DatabaseSections.h"
#include "signatures/SignatureArrays.h"

// The digest of no data; it never counts as a signature.
inline constexpr std::string_view EmptyDataDigest = "d41d8cd98f00b204e9800998ecf8427e";

// Reads the text block by block as it arrives, in one pass. Every block holds whole
// lines; only the last block may end inside a line, and that is the text's last line.
class DatabaseTextParser {
public:
    DatabaseTextParser();

    // The block becomes part of the arrays' text.
    void add(std::unique_ptr<char[]> block, std::size_t size);
    // Once, after the last block.
    SignatureArrays finish();

private:
    void addLine(std::string_view line);
    void addRecord();
    void noteChecksum(std::string_view threatName, std::string_view info, std::string_view md5);

    SignatureArrays arrays_;
    std::shared_ptr<SignatureText> text_;
    DatabaseSection section_ = InitialDatabaseSection;
    std::vector<std::string_view> columns_;
};

SignatureArrays parseDatabaseText(std::string_view text);
