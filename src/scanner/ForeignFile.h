#pragma once
// Files of other companies: the only ones a match by name may report, so that a
// signature named like a system file cannot lead to the removal of the system's own.
#include <string>

// False when the file's attributes cannot be read or include the system attribute,
// or when the company name of its version information (first translation) contains
// "MICROSOFT"; true otherwise, also for files without version information.
bool IsForeignFile(const std::string& path);
