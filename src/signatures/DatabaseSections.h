#pragma once
// The line rules of the database text: section headers, blank lines, columns.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// A new section is added in every place docs/notes/signatures.md lists under "A new
// section"; the tables sized by DatabaseSectionCount refuse to compile without its row.
enum class DatabaseSection {
    ActiveX, Virus, Files, Folders, Registry, RegistryValues, RegistryDeep,
    Wildcards, CookieNames, CookieStrings, Processes, Description
};
inline constexpr std::size_t DatabaseSectionCount = static_cast<std::size_t>(DatabaseSection::Description) + 1;

// Lines before the first header belong to this section.
inline constexpr DatabaseSection InitialDatabaseSection = DatabaseSection::Files;

// The section a line switches to: the whole, untrimmed line equals a header without
// regard to case. A header with blanks around it is a data line.
std::optional<DatabaseSection> sectionOfHeader(std::string_view line);

std::string_view sectionHeader(DatabaseSection section);

// The columns a record of the section needs. A data line with fewer columns gives no
// record: a key path or folder read as empty could make the scanner look at, and a
// repair remove, something the line never named.
std::size_t requiredColumns(DatabaseSection section);

// The key a registry record names, from its columns: the path of a "[Registry]" line,
// the path up to the value name of a "[RegistryValues]" line; nothing for the other
// sections. The line must have the section's columns.
std::optional<std::string_view> registryKeyOfLine(DatabaseSection section, const std::vector<std::string_view>& columns);

// Whether a data line gives a record: it has the section's columns, and a registry
// record names a key below its root. A path of a root alone ("HKEY_LOCAL_MACHINE\")
// would be found as the root itself, and its repair would take everything below it.
bool lineGivesRecord(DatabaseSection section, const std::vector<std::string_view>& columns);

// True when the line holds nothing but blanks and control characters.
bool isBlankLine(std::string_view line);

// Splits at every "," (no quoting, no trimming; empty columns are kept). `columns` is
// reused between lines to spare allocations.
void splitColumns(std::string_view line, std::vector<std::string_view>& columns);
