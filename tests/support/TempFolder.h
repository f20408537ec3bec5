#pragma once
// A folder of its own for one test, removed with everything in it at the end.
#include <filesystem>
#include <string>

namespace testsupport {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder as text, with a trailing separator, as the program's folder paths are.
    std::string withSlash() const;
    // Writes a file below the folder (creating its parent folders) and returns its full path.
    std::string write(const std::string& relative, const std::string& content) const;

private:
    std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& file);
// Writes the file whole (its folder must exist); false when it cannot be written.
bool writeFile(const std::filesystem::path& file, const std::string& content);

} // namespace testsupport
