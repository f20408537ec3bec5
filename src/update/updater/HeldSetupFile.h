#pragma once
// The downloaded setup program, held open from its first byte until its process has
// started, shared with nobody who would write, rename or delete it: the bytes the
// signature check reads through the handle are the bytes that run.
//
// A process cannot be started from a file that is open for writing (the system opens
// the program without write sharing), so when the download is complete the writing
// handle is exchanged for a reading one. A second handle bridges the exchange, so the
// file is never without an open handle that refuses renaming and deleting; someone who
// opened the file for writing in the instant between the two keeps the reading handle
// from opening, and one who wrote and closed again is caught by the check, which reads
// through the reading handle alone.
#include <cstdint>
#include <optional>
#include <string>
#include <windows.h>

#include "components/WinHandle.h"

class HeldSetupFile {
public:
    // Creates the file, which must not exist yet (so no file planted at the name and no
    // link there is ever written through), with the given protection.
    HeldSetupFile(const std::string& path, SECURITY_ATTRIBUTES* security);

    bool isOpen() const { return handle_.valid(); }
    bool write(const char* data, std::size_t size);
    // Ends the writing: from here on the file is held for reading only.
    bool finishWriting();
    // Every byte, read through the held handle from the start; nothing when the file
    // cannot be read or is longer than `maximumBytes`.
    std::optional<std::string> readAll(std::uint64_t maximumBytes);
    // Starts the program with its own path as the application name and as the quoted
    // command line, in `currentFolder`. The file stays held until the object goes.
    bool start(const std::string& currentFolder);

private:
    std::string path_;
    UniqueHandle handle_;
    bool writing_ = true;
};
