#pragma once
// Reads the sectioned database text into the signature arrays (unsorted).
#include <cstddef>
#include <functional>
#include <string_view>

#include "signatures/SignatureArrays.h"

// The digest of no data; it never counts as a signature.
inline constexpr std::string_view EmptyDataDigest = "d41d8cd98f00b204e9800998ecf8427e";

// Called before each line with its index and the number of lines.
using DatabaseLineProgress = std::function<void(std::size_t index, std::size_t count)>;

SignatureArrays parseDatabaseText(std::string_view text, const DatabaseLineProgress& beforeLine = {});
