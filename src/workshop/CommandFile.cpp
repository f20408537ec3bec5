/*
 * Finds the program in a command line by cutting words off its end.
 */
#include "workshop/CommandFile.h"

namespace {

std::string withoutEnclosingQuotes(std::string text) {
    if (text.empty() || text.front() != '"' || text.back() != '"')
        return text;
    return text.size() < 2 ? std::string() : text.substr(1, text.size() - 2);
}

} // namespace

std::string CommandFile(const std::string& commandLine, const FileExistsTest& fileExists) {
    std::string file = withoutEnclosingQuotes(commandLine);
    // For "C:\a b.exe" /s the first cut drops /s, then the quotes go, and C:\a b.exe is tested
    // whole, blank included.
    while (!file.empty() && !fileExists(file)) {
        const auto blank = file.rfind(' ');
        file = blank == std::string::npos ? std::string() : file.substr(0, blank);
        file = withoutEnclosingQuotes(std::move(file));
    }
    if (!file.empty() && file.front() == '"')
        file = file.size() >= 2 ? file.substr(1, file.size() - 2) : std::string();
    return file;
}
