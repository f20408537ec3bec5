#pragma once
#include <string>

// Schedules an existing file for deletion at the next start of Windows: the NT
// family's delayed move, or a line in Wininit.ini on the 95 family. False when the
// file is missing or nothing could be scheduled.
bool DeleteOnReboot(const std::string& path);

// Adds "NUL=" + the file's short path below the "[Rename]" section of Wininit.ini in
// the Windows folder (created when absent). Every older line is written back
// upper-cased. A Wininit.ini that exists but cannot be read is left alone (false):
// the deletions pending in it would be lost. The file is written whole or not at all.
bool AddWininitDelete(const std::string& path);
