#pragma once
#include <string_view>

// The address begins with "http" in any case, as "http://" and "https://" addresses do.
bool hasHttpPrefix(std::string_view address);
