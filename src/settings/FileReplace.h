#pragma once
// Writing a whole file so that a failure never leaves it half written: the content
// goes to a temporary file beside the target, which then replaces the target.
#include <string>
#include <string_view>

// Returns false (and leaves the old file as it was) when any step fails; on Windows the
// thread's last error then says why.
bool writeFileReplacing(const std::string& path, std::string_view content);

// Whether writeFileReplacing could write the file now: its folder takes a new file and
// the file, if it is there, is neither read-only nor a folder. Nothing is left behind.
bool canWriteReplacing(const std::string& path);
