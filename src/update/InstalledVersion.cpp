/*
 * Turns the text of a version file into numbers and back, by line position: the release first,
 * then the database serial. The readers step through the text with a position that each call moves
 * on, and the functions at the end add the disk access.
 */
#include "update/InstalledVersion.h"

#include "components/WholeFile.h"
#include "settings/FileReplace.h"
#include "settings/IniFile.h"

#include <algorithm>

namespace {

int numberOfLine(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return parseDecimalInteger(line).value_or(0);
}

// Returns the line without its ending and moves `position` past one CR, LF or CR LF. With
// "12\r\n7" the first call gives "12" and leaves `position` at 4, the second gives "7", and a
// further call gives an empty line.
std::string_view lineAt(std::string_view text, std::size_t& position) {
    const std::size_t end = std::min(text.find_first_of("\r\n", position), text.size());
    const std::string_view line = text.substr(position, end - position);
    position = end;
    if (position < text.size() && text[position] == '\r')
        ++position;
    if (position < text.size() && text[position] == '\n')
        ++position;
    return line;
}

} // namespace

int versionNumberOf(std::string_view fileText) {
    std::size_t position = 0;
    return numberOfLine(lineAt(fileText, position));
}

InstalledVersion readInstalledVersion(std::string_view fileText) {
    std::size_t position = 0;
    InstalledVersion version;
    version.release = numberOfLine(lineAt(fileText, position));
    // Has to come after the release: the first call left `position` at the start of this line.
    version.databaseSerial = numberOfLine(lineAt(fileText, position));
    return version;
}

std::string installedVersionFileText(const InstalledVersion& version) {
    std::string text = std::to_string(version.release) + "\r\n";
    if (version.databaseSerial != 0)
        text += std::to_string(version.databaseSerial) + "\r\n";
    return text;
}

InstalledVersion readInstalledVersionFile(const std::string& path) {
    return readInstalledVersion(readWholeFile(path).value_or(std::string()));
}

bool writeInstalledVersionFile(const std::string& path, const InstalledVersion& version) {
    return writeFileReplacing(path, installedVersionFileText(version));
}
