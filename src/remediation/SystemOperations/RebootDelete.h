#pragma once
#include <string>

// Schedules an existing file for deletion at the next start of Windows: the NT
// family's delayed move, or a line in Wininit.ini on the 95 family.
void DeleteOnReboot(const std::string& path);

// Adds "NUL=" + the file's short path below the "[Rename]" section of Wininit.ini in
// the Windows folder (created when absent). Every older line is written back
// upper-cased.
void AddWininitDelete(const std::string& path);
