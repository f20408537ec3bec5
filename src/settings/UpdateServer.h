#pragma once
// The maker's addresses the program uses, section [Update] of "Varnholt.ini": the update
// server ("Server") and the support page the Help button opens ("SupportPage"), when set,
// instead of the help page in the program folder.
#include <string>
#include <string_view>

class IniFile;

// The default names a host that never resolves: a copy that has not been given the
// maker's address contacts nobody. Releases set it in the file.
inline constexpr const char* defaultUpdateServer = "http://update.varnholt.invalid";
// The help page the program folder holds, opened while no support page is set.
inline constexpr const char* helpPageFileName = "Help.html";

// The configured address without a trailing slash ("http://host[:port]").
std::string updateServerAddress(const IniFile& file);
// Empty when none is set.
std::string supportPageAddress(const IniFile& file);
// The address of one file on the server; `path` starts with a slash.
std::string updateServerUrl(std::string_view server, std::string_view path);
