#pragma once
// The address of the update server, section [Update] key "Server" of "Varnholt.ini".
#include <string>
#include <string_view>

class IniFile;

// The default names a host that never resolves: a copy that has not been given its
// server's address contacts nobody. Releases set the maker's address in the file.
inline constexpr const char* defaultUpdateServer = "http://update.varnholt.invalid";

// The configured address without a trailing slash ("http://host[:port]").
std::string updateServerAddress(const IniFile& file);
// The address of one file on the server; `path` starts with a slash.
std::string updateServerUrl(std::string_view server, std::string_view path);
