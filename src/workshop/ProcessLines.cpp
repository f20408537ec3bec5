#include "workshop/ProcessLines.h"

#include <charconv>

namespace {

std::string shownFolder(const std::string& folder, const std::string& systemFolder,
                        const FolderExistsTest& folderExists) {
    return folderExists(folder) ? folder : systemFolder;
}

std::string orUnavailable(const std::string& text) { return text.empty() ? "unavailable" : text; }

} // namespace

std::string processLine(const std::string& exeFolder, const std::string& exeName, unsigned long processId,
                        const std::string& systemFolder, const FolderExistsTest& folderExists) {
    return shownFolder(exeFolder, systemFolder, folderExists) + exeName + " [PID: " +
           std::to_string(processId) + "]";
}

std::string moduleLine(const std::string& moduleFolder, const std::string& moduleName,
                       const std::string& systemFolder, const FolderExistsTest& folderExists) {
    return shownFolder(moduleFolder, systemFolder, folderExists) + moduleName;
}

std::optional<unsigned long> processIdOfLine(const std::string& line) {
    constexpr std::string_view marker = "[PID: ";
    const auto at = line.find("[PID:");
    if (at == std::string::npos || line.size() < at + marker.size() + 1)
        return std::nullopt;
    const char* first = line.data() + at + marker.size();
    const char* last = line.data() + line.size() - 1;
    unsigned long id = 0;
    const auto [end, error] = std::from_chars(first, last, id);
    if (error != std::errc() || end != last || first == last)
        return std::nullopt;
    return id;
}

std::string processFileOfLine(const std::string& line) {
    return line.substr(0, line.find(" [PID:"));
}

std::string processVersionLine(const std::string& line, const std::string& fileVersion,
                               const std::string& companyName) {
    return line + " [ Version: " + orUnavailable(fileVersion) + " ] [ Company: " + orUnavailable(companyName) +
           " ]";
}

std::string processFileForVersion(const std::string& line) {
    const auto bracket = line.find('[');
    std::string file = line.substr(0, bracket);
    if (bracket != std::string::npos && !file.empty())
        file.pop_back();
    return file;
}
