#pragma once
// The texts of the findings in the results tree. The node text is the finding: it
// names the kind by its prefix and the object after it, so everything that acts on
// findings (repair, ignore, reports, the saved scan) reads them back from the text.
#include <optional>
#include <string>
#include <string_view>

#include "components/RegistryView.h"

enum class FindingKind { Process, Cookie, Folder, File, InfectedFile, RegistryKey, RegistryValue, Unknown };

std::string processFindingText(std::string_view processId, std::string_view path);
std::string cookieFindingText(std::string_view path);
std::string folderFindingText(std::string_view path);
std::string fileFindingText(std::string_view path);
std::string infectedFileFindingText(std::string_view path, std::string_view virusName);
// keyPath is the root name, a backslash and the key.
std::string registryKeyFindingText(std::string_view keyPath);
std::string registryValueFindingText(std::string_view valueName, std::string_view keyPath);

// The kind by the prefix at the start of the text, compared without regard to case.
FindingKind findingKindOf(std::string_view text);

// The process identifier of a process finding: the text after "[PID " up to "]".
std::string processIdOfFinding(std::string_view text);

struct RegistryValueFinding {
    std::string valueName;
    std::string keyPath; // root name first
    RegistryView view = RegistryView::Native;
};
// The two quoted parts of a registry value finding; nothing for any other text. A
// finding of the registry's 64-bit half ends with the mark (RegistryView.h) after the
// closing quote; keyPath is then the path without it.
std::optional<RegistryValueFinding> splitRegistryValueFinding(std::string_view text);

// The value's registry path as the signature database and the ignore list write it:
// key path, "\", value name with every backslash in it written as "%$%"; the mark
// after it for a value of the 64-bit half.
std::string registryValuePath(const RegistryValueFinding& value);
// The value name as value paths write it: "%$%" for each backslash.
std::string markedValueName(std::string_view name);
