#pragma once
// The delete-at-reboot list of the Windows 95 family, "Wininit.ini" in the Windows
// folder: plain text lines, a "[Rename]" section whose "NUL=" + short path lines name
// files that go at the next start.
#include <optional>
#include <string>
#include <string_view>

// The file's new content after adding one file to delete. The old content (none when
// the file is absent) comes back with every line upper-cased; the "NUL=" line is
// inserted directly below the first "[RENAME]" line, which is appended as "[Rename]"
// when missing. Lines end in CR LF.
std::string addWininitDeleteLine(const std::optional<std::string>& oldContent,
                                 std::string_view shortPath);
