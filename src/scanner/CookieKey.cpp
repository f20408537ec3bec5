/*
 * Reduces a cookie file name to its lookup key by cutting out two parts.
 */
#include "scanner/CookieKey.h"

std::string CookieKey(std::string_view fileName) {
    std::string key(fileName);
    const auto open = key.find('[');
    const auto close = key.find(']');
    // Brackets in the wrong order, as in "a]b[", are left alone.
    if (open != std::string::npos && close != std::string::npos && open < close)
        key.erase(open, close - open + 1);
    const auto at = key.find('@');
    if (at != std::string::npos)
        key.erase(0, at);
    return key;
}
