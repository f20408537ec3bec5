#include "protection/PopupBlocker/BrowserAddress.h"

#include "components/AsciiCase.h"

bool hasHttpPrefix(std::string_view address) { return upperAscii(address.substr(0, 4)) == "HTTP"; }
