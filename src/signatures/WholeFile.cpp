/*
 * Tests for, reads and writes files through the Win32 calls, reporting failure as false. Reading
 * and writing both loop with a running count, because one call may move fewer bytes than asked.
 */
#include "signatures/WholeFile.h"

#include <windows.h>

#include "components/WinHandle.h"
#include "signatures/ReadOnlyMapping.h"

bool fileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool readWholeFile(const std::string& path, std::string& content) {
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    std::uint64_t size = 0;
    // The size limit keeps the remaining count within the DWORD that ReadFile takes. An empty file
    // passes, skips the loop and gives an empty string.
    if (!file || !fileSizeOf(file.get(), size) || size > 0x7FFFFFFF)
        return false;
    content.assign(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    while (done < content.size()) {
        DWORD read = 0;
        // Zero bytes before the expected size means the file ended early, which counts as a
        // failure.
        if (!ReadFile(file.get(), content.data() + done, static_cast<DWORD>(content.size() - done), &read, nullptr) ||
            read == 0)
            return false;
        done += read;
    }
    return true;
}

bool writeWholeFile(const std::string& path, const std::string& content) {
    // CREATE_ALWAYS empties an existing file at once, so a later failed write leaves it incomplete
    // with the old content gone.
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    std::size_t done = 0;
    while (done < content.size()) {
        DWORD written = 0;
        if (!WriteFile(file.get(), content.data() + done, static_cast<DWORD>(content.size() - done), &written, nullptr) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}
