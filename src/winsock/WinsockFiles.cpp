#include "winsock/WinsockFiles.h"

#include "components/SystemError.h"
#include "components/WinHandle.h"
#include "settings/FileReplace.h"

#include <windows.h>

#include <stdexcept>

std::string readTextFile(const std::string& path) {
    const UniqueHandle file(
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string text;
    DWORD size = file ? GetFileSize(file.get(), nullptr) : INVALID_FILE_SIZE;
    if (size != INVALID_FILE_SIZE) {
        text.resize(size);
        DWORD read = 0;
        if (size == 0 || (ReadFile(file.get(), text.data(), size, &read, nullptr) && read == size))
            return text;
    }
    throw std::runtime_error("Cannot open file \"" + path + "\". " + systemErrorMessage(GetLastError()));
}

void writeTextFile(const std::string& path, std::string_view text) {
    if (!writeFileReplacing(path, text))
        throw std::runtime_error("Cannot create file \"" + path + "\".");
}
