#pragma once
// Text rules for the paths the system operations work on.
#include <string>
#include <string_view>

#include "components/AsciiCase.h"

// Everything up to and including the last backslash; empty when there is none.
std::string FolderPart(std::string_view path);

// The object a finding's display text names: the quoted path of a "File: " + quote
// text (an infected file), otherwise everything after the first colon and the blank
// that follows it.
std::string FindingObjectPath(std::string_view text);

// The user name a profile's desktop folder belongs to: the name of the folder that
// holds it ("C:\Documents and Settings\Ann\Desktop" gives "Ann").
std::string profileNameFromDesktopFolder(std::string_view desktopFolder);

// The string without its last character, whatever that is (used on folder paths that
// end in a backslash).
std::string withoutLastCharacter(std::string_view text);

// The folder path with one trailing backslash.
std::string withTrailingBackslash(std::string_view folder);

