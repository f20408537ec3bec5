#include "workshop/IniEntry.h"

#include <windows.h>

#include <stdexcept>

#include "components/SystemError.h"

std::string readIniEntry(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& absentReads) {
    std::string text(256, '\0');
    for (;;) {
        const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), absentReads.c_str(),
                                                      text.data(), static_cast<DWORD>(text.size()),
                                                      file.c_str());
        // A text that filled the buffer may have been cut: read again with more room.
        if (length + 1 < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(text.size() * 2);
    }
}

void writeIniEntry(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) {
    if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()))
        throw std::runtime_error("Unable to write to " + file + ": " + systemErrorMessage(GetLastError()));
}

void deleteIniEntry(const std::string& file, const std::string& section, const std::string& key) {
    WritePrivateProfileStringA(section.c_str(), key.empty() ? nullptr : key.c_str(), nullptr, file.c_str());
}
