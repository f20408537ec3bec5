#include "remediation/Repair/RepairLogFile.h"

#include "system/PathText.h"

namespace {

// The extension starts at the last dot of the last path component.
std::string extensionOf(const std::string& fileName) {
    const auto dot = fileName.find_last_of(".\\:");
    if (dot == std::string::npos || fileName[dot] != '.')
        return {};
    return fileName.substr(dot);
}

} // namespace

std::string withTextExtension(const std::string& fileName) {
    return upperAscii(extensionOf(fileName)) == ".TXT" ? fileName : fileName + ".txt";
}

std::string logFileText(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}
