#pragma once
#include <string>

// Overwrites the whole file five times, with the byte values 27 to 31 in turn, in
// blocks of 64 KiB written back in place, then deletes it with DeleteFileForced.
// A block that cannot be read or written shows an error box and ends that pass.
// True when the file is gone afterwards; false without a message when it cannot be
// opened for a pass (nothing more is done then) or survives the deletion.
bool ShredFile(const std::string& path);
