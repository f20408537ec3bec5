#include "system/PathText.h"

#include <algorithm>

std::string FolderPart(std::string_view path) {
    const auto slash = path.rfind('\\');
    if (slash == std::string_view::npos)
        return {};
    return std::string(path.substr(0, slash + 1));
}

std::string FindingObjectPath(std::string_view text) {
    constexpr std::string_view quotedFilePrefix = "File: \"";
    if (text.find(quotedFilePrefix) != std::string_view::npos) {
        const std::string_view rest = text.substr(std::min(text.size(), quotedFilePrefix.size()));
        // A text whose closing quote is missing names everything after the opening one.
        return std::string(rest.substr(0, rest.find('"')));
    }
    const auto colon = text.find(':');
    // A text without a colon names nothing to strip; it is taken as it is.
    if (colon == std::string_view::npos)
        return std::string(text);
    return std::string(text.substr(std::min(text.size(), colon + 2)));
}

std::string profileNameFromDesktopFolder(std::string_view desktopFolder) {
    std::string_view folder = desktopFolder;
    while (!folder.empty() && folder.back() == '\\')
        folder.remove_suffix(1);
    const auto desktopSlash = folder.rfind('\\');
    if (desktopSlash == std::string_view::npos)
        return {};
    folder = folder.substr(0, desktopSlash);
    const auto profileSlash = folder.rfind('\\');
    return std::string(profileSlash == std::string_view::npos ? folder
                                                              : folder.substr(profileSlash + 1));
}

std::string withoutLastCharacter(std::string_view text) {
    if (text.empty())
        return {};
    return std::string(text.substr(0, text.size() - 1));
}

std::string withTrailingBackslash(std::string_view folder) {
    std::string path(folder);
    if (path.empty() || path.back() != '\\')
        path.push_back('\\');
    return path;
}

