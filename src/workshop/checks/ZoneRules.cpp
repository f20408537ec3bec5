#include "workshop/checks/ZoneRules.h"

#include "workshop/checks/StockEntries.h"
#include "workshop/checks/VendorDefaults.h"

#include <utility>

std::string zoneName(int zone) {
    static const char* const names[] = {"My Computer", "Intranet", "Trusted", "Internet", "Restricted"};
    return zone >= 0 && zone <= 4 ? names[zone] : "Unknown";
}

std::optional<int> expectedProtocolZone(const std::string& protocol) {
    static const std::pair<const char*, int> defaults[] = {{"file", 3}, {"http", 3}, {"https", 3},
                                                           {"ftp", 3},  {"@ivt", 1}, {"shell", 0}};
    const std::string name = lowerAscii(protocol);
    for (const auto& [listed, zone] : defaults)
        if (name == listed)
            return zone;
    return std::nullopt;
}

std::string protocolZoneLine(const std::string& hive, const std::string& protocol, int zone, int expected) {
    return hive + ",\"" + protocol + "\" protocol is in " + zoneName(zone) + " zone, should be in " +
           zoneName(expected) + " zone.";
}

bool isVendorDomain(const std::string& domain) {
    const std::string name = lowerAscii(domain);
    for (const char* vendor : vendorDomains)
        if (name == lowerAscii(vendor))
            return true;
    return false;
}
