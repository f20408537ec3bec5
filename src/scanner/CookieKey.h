#pragma once
// The part of a cookie file name that the cookie-name signatures list: the user
// name before "@" and the "[n]" counter are dropped, so abc@def[2].txt gives @def.txt.
// The caller upper-cases the result for the lookup.
#include <string>
#include <string_view>

std::string CookieKey(std::string_view fileName);
