#pragma once
// Entries of INI files through the system's profile functions, which also follow the
// registry mapping of win.ini and system.ini on the NT family.
#include <string>

// The entry's text, or absentReads when the file, the section or the key is missing.
std::string readIniEntry(const std::string& file, const std::string& section, const std::string& key,
                         const std::string& absentReads);
// Writes the entry; throws std::runtime_error when the system refuses.
void writeIniEntry(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value);
// Deletes the entry, or with an empty key the whole section; a refusal is ignored.
void deleteIniEntry(const std::string& file, const std::string& section, const std::string& key);
