#include "components/WholeFile.h"

#include "components/WinHandle.h"

#include <windows.h>

FileContent readFileContent(const std::string& path) {
    const HANDLE opened = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return {missing ? FileContent::State::Missing : FileContent::State::Unreadable, {}};
    }
    const UniqueHandle file(opened);
    FileContent content{FileContent::State::Unreadable, {}};
    char block[65536];
    DWORD got = 0;
    while (ReadFile(file.get(), block, sizeof block, &got, nullptr)) {
        if (got == 0) {
            content.state = FileContent::State::Read;
            return content;
        }
        content.bytes.append(block, got);
    }
    content.bytes.clear();
    return content;
}
