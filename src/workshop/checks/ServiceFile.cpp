#include "workshop/checks/ServiceFile.h"

#include "workshop/checks/StockEntries.h"

std::string serviceNameOfEntry(const std::string& entry) {
    const auto open = entry.find('(');
    std::string name;
    if (open != std::string::npos) {
        const auto close = entry.find(')', open + 1);
        name = entry.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    }
    return name.empty() ? "Unknown" : name;
}

namespace {

// A quoted program path may be followed by arguments: only the quotes around the
// path go, so "C:\Program Files\X\svc.exe" -k keeps its path whole.
std::string withoutPathQuotes(const std::string& imagePath) {
    if (imagePath.empty() || imagePath.front() != '"')
        return imagePath;
    std::string text = imagePath.substr(1);
    const auto closing = text.find('"');
    if (closing != std::string::npos)
        text.erase(closing, 1);
    return text;
}

std::string withWindowsFolder(std::string text, const std::string& windowsFolder) {
    static const std::string placeholder = "%systemroot%";
    for (std::size_t at = lowerAscii(text).find(placeholder); at != std::string::npos;
         at = lowerAscii(text).find(placeholder, at + windowsFolder.size())) {
        text.replace(at, placeholder.size(), windowsFolder);
    }
    return text;
}

} // namespace

std::string serviceFile(const std::string& imagePath, const std::string& windowsFolder,
                        const std::function<bool(const std::string&)>& fileExists) {
    std::string file = withWindowsFolder(withoutPathQuotes(imagePath), windowsFolder);
    while (!file.empty() && !fileExists(file)) {
        const auto blank = file.size() > 1 ? file.rfind(' ', file.size() - 2) : std::string::npos;
        file = blank == std::string::npos ? std::string() : file.substr(0, blank);
    }
    return file.empty() ? "Unknown" : file;
}
