/*
 * Replaces a file with the given bytes, writing on until all are out or a write fails.
 */
#include "signatures/WholeFileWrite.h"

#include <windows.h>

#include "components/WinHandle.h"

bool writeWholeFile(const std::string& path, const std::string& content) {
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    std::size_t done = 0;
    while (done < content.size()) {
        DWORD written = 0;
        // A successful call that wrote nothing also ends in failure, or the loop could repeat
        // forever.
        if (!WriteFile(file.get(), content.data() + done, static_cast<DWORD>(content.size() - done), &written, nullptr) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}
