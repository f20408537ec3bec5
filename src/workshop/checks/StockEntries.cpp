#include "workshop/checks/StockEntries.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace {

using Names = std::span<const std::string_view>;

constexpr std::string_view protocolHandlers[] = {
    "about", "cdl", "dvd", "file", "ftp", "gopher", "http", "https", "ipp", "its", "javascript", "local", "mailto",
    "mhtml", "mk", "ms-its", "ms-itss", "msdaipp", "mso-offdap", "wia", "mso-offdap11", "res", "sysimage", "tv",
    "vbscript"};
constexpr std::string_view protocolFilters[] = {"application/octet-stream", "application/x-complus", "application/x-msdownload",
                                   "class install handler",    "deflate",               "gzip",
                                   "lzdhtml",                  "text/webviewhtml",      "text/xml"};
constexpr std::string_view winlogonNotify[] = {"crypt32chain", "cryptnet", "cscdll",  "ScCertProp", "Schedule",
                                  "sclgntfy",     "SensLogn", "termsrv", "wlballoon"};
constexpr std::string_view advancedOptions[] = {"Accessibility", "Browse",     "Crypto", "Http",     "Java_Sun",
                                   "Java_VM",       "Multimedia", "Print",  "Searching"};

Names namesOf(StockList list) {
    switch (list) {
    case StockList::ProtocolHandlers: return protocolHandlers;
    case StockList::ProtocolFilters: return protocolFilters;
    case StockList::WinlogonNotify: return winlogonNotify;
    case StockList::AdvancedOptions: return advancedOptions;
    }
    return {};
}

} // namespace

std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool isStockEntry(StockList list, const std::string& name) {
    const std::string wanted = lowerAscii(name);
    const Names names = namesOf(list);
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view stock) { return lowerAscii(std::string(stock)) == wanted; });
}
