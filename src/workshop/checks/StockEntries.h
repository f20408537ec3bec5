#pragma once
// The entries a stock installation has in the places the later checks list: they are
// not reported. Names are compared with the letters A to Z lower-cased.
#include <string>

enum class StockList {
    ProtocolHandlers,  // subkeys of Software\Classes\Protocols\Handler
    ProtocolFilters,   // subkeys of Software\Classes\Protocols\Filter
    WinlogonNotify,    // subkeys of ...\Winlogon\Notify
    AdvancedOptions,   // groups of the browser's Advanced options
};

bool isStockEntry(StockList list, const std::string& name);

// The letters A to Z lower-cased, everything else as it is.
std::string lowerAscii(std::string text);
