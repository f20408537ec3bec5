#pragma once
// The security zones the later checks compare with: the zone numbers' names, the zone
// each listed protocol belongs in by default, and the vendor's own domains that the
// trusted-site check leaves out.
#include <optional>
#include <string>

inline constexpr int trustedSitesZone = 2;

// "My Computer", "Intranet", "Trusted", "Internet", "Restricted"; "Unknown" for any
// other number, negative ones included.
std::string zoneName(int zone);

// The default zone of FILE, HTTP, HTTPS, FTP, @IVT and SHELL (any letter case);
// nothing for any other protocol value.
std::optional<int> expectedProtocolZone(const std::string& protocol);

// The line of a protocol whose zone differs from its default.
std::string protocolZoneLine(const std::string& hive, const std::string& protocol, int zone, int expected);

// The browser vendor's portal and corporate domain (any letter case).
bool isVendorDomain(const std::string& domain);
