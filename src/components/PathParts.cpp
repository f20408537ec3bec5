#include "components/PathParts.h"

namespace {

std::size_t fileNameStart(std::string_view path) {
    const auto delimiter = path.find_last_of("\\:");
    return delimiter == std::string_view::npos ? 0 : delimiter + 1;
}

} // namespace

std::string folderPart(std::string_view path) { return std::string(path.substr(0, fileNameStart(path))); }

std::string fileNamePart(std::string_view path) { return std::string(path.substr(fileNameStart(path))); }
