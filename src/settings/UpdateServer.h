#pragma once
// The maker's addresses the program uses, section [Update] of "Varnholt.ini": the update
// server ("Server") and the support page the Help button opens ("SupportPage").
#include <string>
#include <string_view>

class IniFile;

// The defaults name hosts that never resolve: a copy that has not been given the
// maker's addresses contacts nobody. Releases set them in the file.
inline constexpr const char* defaultUpdateServer = "http://update.varnholt.invalid";
inline constexpr const char* defaultSupportPage = "http://www.varnholt.invalid/support/";

// The configured address without a trailing slash ("http://host[:port]").
std::string updateServerAddress(const IniFile& file);
std::string supportPageAddress(const IniFile& file);
// The address of one file on the server; `path` starts with a slash.
std::string updateServerUrl(std::string_view server, std::string_view path);
