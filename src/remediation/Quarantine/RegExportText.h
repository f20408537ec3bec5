#pragma once
// Registry export files as the registry editor writes them: UTF-16 with a byte-order
// mark (version 5 exports) or ANSI text ("REGEDIT4"). The lines are held as 16-bit
// units; an ANSI file keeps one byte per unit, so writing it back gives the same bytes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TextEncoding { Ansi, Utf16LittleEndian, Utf16BigEndian };

struct RegExportText {
    TextEncoding encoding = TextEncoding::Ansi;
    std::vector<std::u16string> lines;
};

RegExportText decodeRegExport(std::string_view bytes);
// The lines, each ended by CR LF, in the encoding they were read in (with its
// byte-order mark).
std::string encodeRegExport(const RegExportText& text);

// ANSI text as units of an ANSI export, and back (units above 255 become '?').
std::u16string widenBytes(std::string_view text);
std::string narrowUnits(std::u16string_view text);

// Cuts an export of a whole key down to one of its values: the lines "REGEDIT4", an
// empty line, "[" + key path + "]" and the value's lines as the export wrote them
// (a long value goes on over lines that end in a backslash; they all stay). The value
// name comes from a finding, with "%$%" standing for a backslash; an empty name is
// the key's default value. A value the export does not hold leaves the last line
// empty. Key path and value name are given in the export's own units.
RegExportText reduceRegExportToValue(const RegExportText& exported, std::u16string_view valueName,
                                     std::u16string_view keyPath);

// What a registry backup brings back, for checking an import: the key of its first key
// line and, when the line after it is a value line, that value's name (empty for the
// default value). Nothing when the text holds no key line.
struct RegBackupTarget {
    std::string keyPath;
    std::optional<std::string> valueName;
};
std::optional<RegBackupTarget> regBackupTarget(const std::vector<std::string>& lines);

// Why a registry backup must not be imported, or nothing when it may. The registry
// editor writes whatever a file names, and the quarantine's files may have been
// written by anyone: a backup must name one key below one of the given roots
// (registry paths, root name first), hold only that key's lines and those of its
// subkeys, and delete nothing (no "[-key]" line, no value written as "=-").
std::optional<std::string> registryBackupDamage(const std::vector<std::string>& lines,
                                                const std::vector<std::string>& roots);

// The registry paths of the six roots a finding of the scan can name.
std::vector<std::string> findingRegistryRoots();
