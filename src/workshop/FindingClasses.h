#pragma once
// The finding objects of the Advanced Workshop's scan list. Each line of the list
// carries one of them; it records what the line points at and how the repair treats
// it. They are plain records: the repair decides by their kind and fields.
#include <string>
#include <variant>
#include <vector>

#include "components/RegistryView.h"
#include "system/RegistryPathText.h"

// A registry value to delete or write back, or a subkey to delete.
class TRegistryClass {
public:
    TRegistryClass(RegistryRoot rootKey, std::string keyPath, std::string section,
                   std::string valueName, std::string data, bool restore, std::string description,
                   bool isInteger = false)
        : Description(std::move(description)), RootKey(rootKey), KeyPath(std::move(keyPath)),
          Section(std::move(section)), ValueName(std::move(valueName)), Data(std::move(data)),
          Restore(restore), IsInteger(isInteger) {}

    std::string Description;
    // The root the finding names (current user or local machine); the scan's sources
    // decide which real key that is.
    RegistryRoot RootKey;
    std::string KeyPath;    // below the root, no leading backslash
    std::string Section;    // subkey of KeyPath holding the value, or the subkey to delete
    std::string ValueName;  // empty for a whole-subkey finding
    std::string Data;       // written back with Restore; for some keys the file to remove
    bool Restore;
    bool IsInteger;         // with Restore: Data is decimal text written as a 32-bit integer
    // The half of the registry the key lies in; the repair, its backup and the restore
    // act in it.
    RegistryView View = RegistryView::Native;

    bool operator==(const TRegistryClass&) const = default;
};

// The finding of a key in the half of the registry given.
inline TRegistryClass inRegistryView(TRegistryClass finding, RegistryView view) {
    finding.View = view;
    return finding;
}

// An entry of an INI file to delete or write back, or a whole section to delete.
class TINIClass {
public:
    TINIClass(std::string filePath, std::string section, std::string key, std::string value,
              bool restore, std::string description)
        : Description(std::move(description)), FilePath(std::move(filePath)),
          Section(std::move(section)), Key(std::move(key)), Value(std::move(value)),
          Restore(restore) {}

    std::string Description;
    std::string FilePath;  // a bare name means the file in the Windows folder
    std::string Section;
    std::string Key;       // empty: the whole section
    std::string Value;     // written back with Restore
    bool Restore;

    bool operator==(const TINIClass&) const = default;
};

// A file to delete, or a text file in which SearchText is replaced by ReplaceText. A
// service line carries one too (FilePath holds the service's list entry); its repair
// goes by the line's text.
class TFileClass {
public:
    TFileClass(std::string filePath, bool removeFile, std::string searchText,
               std::string replaceText, std::string description)
        : Description(std::move(description)), FilePath(std::move(filePath)),
          RemoveFile(removeFile), SearchText(std::move(searchText)),
          ReplaceText(std::move(replaceText)) {}

    std::string Description;
    std::string FilePath;
    bool RemoveFile;
    std::string SearchText;
    std::string ReplaceText;

    bool operator==(const TFileClass&) const = default;
};

using WorkshopFinding = std::variant<TRegistryClass, TINIClass, TFileClass>;

// One line of the scan list with the finding object it owns.
struct ReportLine {
    std::string text;
    WorkshopFinding finding;

    bool operator==(const ReportLine&) const = default;
};

using ReportLines = std::vector<ReportLine>;
