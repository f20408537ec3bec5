#pragma once
// The shell's own move and delete, without confirmation or progress window.
#include <string>

namespace sysops {

// True when the shell reports success.
bool shellMove(const std::string& source, const std::string& target);
// Deletes for good; the recycle bin is not used.
bool shellDelete(const std::string& path);

} // namespace sysops
