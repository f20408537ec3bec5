#pragma once
// What the workshop asks of the shell and the file system around its lists.
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

// Names of this kind exist in other parts of the program as well; these are the workshop's.
namespace workshop {

// The current date and time in the user's short date and long time format.
std::string localDateTimeText();

// Opens the file with the shell's "open" verb in a normal window.
void openWithShell(const std::string& path, const std::string& parameters = "");
// Shows the shell's properties sheet of the file; quietly nothing for a missing one.
void showFileProperties(const std::string& path, HWND owner);

// The system folder with a trailing backslash.
std::string systemFolderWithBackslash();

} // namespace workshop
