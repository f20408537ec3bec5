#pragma once
// Reads the version resource of an executable file and answers its text entries in
// the first translation the resource lists (or another one the caller selects).
// Files without a resource, unreadable files and missing entries answer empty texts.
#include <cstdint>
#include <string>
#include <vector>

class TVersionInfo {
public:
    // Reads the running program's own executable.
    TVersionInfo();

    const std::string& FileName() const { return fileName_; }
    // Stores the name (the empty text stands for the running program's own executable)
    // and reads that file's resource.
    void SetFileName(const std::string& name);
    // Reads the resource of FileName again; answers the size of the resource read.
    int LoadVersionInfo();

    // The entry named by index 0 .. 11 ("Comments", "CompanyName", "FileDescription",
    // "FileVersion", "InternalName", "LegalCopyright", "LegalTrademarks",
    // "OriginalFileName", "PrivateBuild", "ProductName", "ProductVersion",
    // "SpecialBuild") in the current translation; empty when missing.
    std::string GetVersionString(int index) const;
    // Any entry by its name, in the current translation; empty when missing.
    std::string GetVersionString(const std::string& entryName) const;

    int TranslationCount() const { return static_cast<int>(translations_.size()); }
    // Index of the translation used for lookups, -1 for none.
    int CurrentTranslation() const { return currentTranslation_; }
    // Selects the translation used for lookups; an index outside the table gives -1.
    void SetCurrentTranslation(int index);
    // The current translation as eight hexadecimal digits, language first
    // ("040904b0"); empty when there is none.
    std::string CurrentTranslationText() const;

private:
    void invalidate();

    std::string fileName_;
    bool valid_ = false;
    std::vector<unsigned char> resource_;
    std::vector<std::uint32_t> translations_;
    int currentTranslation_ = -1;
};
