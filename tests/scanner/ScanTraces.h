#pragma once
// Traces the scan tests plant in the test prefix and remove again: files and folders
// outside the test's temporary folder, cookies, registry keys below the machine's
// classes. Each object removes what it made when it ends.
#include <windows.h>

#include <string>
#include <vector>

namespace scantest {

std::string md5Of(const std::string& content);

// Names of this test process's own, so that two test programs running at once (the
// XP and the Windows 98 run) never plant or remove each other's traces: base + "-" +
// the process identifier.
std::string uniqueName(const std::string& base);
// A class identifier of this process's own, number n of several.
std::string uniqueClassId(int n);

// The current user's cookie folder, created when it is missing.
std::string cookieFolder();
// The user's temporary folder without its trailing backslash.
std::string tempFolder();

// Files and folders at given places; the folders are removed with everything in them,
// deepest first, once empty of what the test put there.
class PlantedPaths {
public:
    PlantedPaths() = default;
    ~PlantedPaths();
    PlantedPaths(const PlantedPaths&) = delete;
    PlantedPaths& operator=(const PlantedPaths&) = delete;

    // Creates the folder and its missing parents; the ones created are removed later.
    const std::string& folder(const std::string& path);
    // Writes the file (creating its folder); returns its path.
    const std::string& file(const std::string& path, const std::string& content);

private:
    std::vector<std::string> folders_;
    std::vector<std::string> files_;
};

// A key below HKEY_LOCAL_MACHINE\Software\Classes, which the system shows in
// HKEY_CLASSES_ROOT too; removed with its subkeys.
class PlantedClassesKey {
public:
    explicit PlantedClassesKey(const std::string& relativePath);
    ~PlantedClassesKey();
    PlantedClassesKey(const PlantedClassesKey&) = delete;
    PlantedClassesKey& operator=(const PlantedClassesKey&) = delete;

private:
    std::string path_;
};

// Writes a minimal Windows executable image (MZ header, PE signature) carrying the bytes.
std::string executableImageWith(const std::string& marker);

// The hexadecimal pattern text of some bytes.
std::string hexOf(const std::string& bytes);

} // namespace scantest
