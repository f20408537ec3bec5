/*
 * Cuts the text at the first CR or LF, trims spaces and tabs and parses the rest: " 402" plus CR
 * LF gives 402.
 */
#include "app/startup/VersionFile.h"

#include "settings/IniFile.h"

int versionNumberOf(std::string_view fileText) {
    std::string_view line = fileText.substr(0, fileText.find_first_of("\r\n"));
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return parseDecimalInteger(line).value_or(0);
}
