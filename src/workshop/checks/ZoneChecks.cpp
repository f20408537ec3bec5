#include "workshop/Explanations.h"
#include "workshop/checks/SystemSettingChecks.h"
#include "workshop/checks/ZoneRules.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* zoneMap = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ZoneMap";
constexpr const char* domains = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ZoneMap\\Domains";
constexpr const char* ranges = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ZoneMap\\Ranges";

const char* hiveName(RegistryRoot root) { return root == RegistryRoot::CurrentUser ? "HKCU" : "HKLM"; }

std::vector<std::string> protocolNames(const ScanContext& scan, RegistryRoot root, bool withBlankNames) {
    std::vector<std::string> names = scan.open(root, std::string(zoneMap) + "\\ProtocolDefaults").valueNames();
    if (!withBlankNames)
        std::erase_if(names, [](const std::string& name) { return name.empty(); });
    return names;
}

// Whether the entry puts one of the protocols into the trusted-sites zone.
bool trustsAnyProtocol(const RegistryReader& entry, const std::vector<std::string>& protocols) {
    return std::any_of(protocols.begin(), protocols.end(), [&](const std::string& protocol) {
        return entry.hasValue(protocol) && entry.integer(protocol) == trustedSitesZone;
    });
}

// Only the host entries below a domain are looked at, not values of the domain key.
void listTrustedDomains(ScanContext& scan, RegistryRoot root) {
    const auto protocols = protocolNames(scan, root, false);
    scan.forEachEntry(scan.open(root, domains).subkeyNames(), [&](const std::string& domain) {
        if (domain.empty() || isVendorDomain(domain))
            return;
        const std::string domainKey = std::string(domains) + "\\" + domain;
        const auto hosts = scan.open(root, domainKey).subkeyNames();
        if (std::none_of(hosts.begin(), hosts.end(), [&](const std::string& host) {
                return trustsAnyProtocol(scan.open(root, domainKey + "\\" + host), protocols);
            }))
            return;
        scan.add(std::string(hiveName(root)) + ",IE Trusted Zone: " + domain,
                 TRegistryClass(root, domains, domain, "", "", false, explanationText(Explanation::TrustedZone)));
    });
}

void listTrustedRanges(ScanContext& scan, RegistryRoot root) {
    const auto protocols = protocolNames(scan, root, true);
    scan.forEachEntry(scan.open(root, ranges).subkeyNames(), [&](const std::string& range) {
        const RegistryReader entry = scan.open(root, std::string(ranges) + "\\" + range);
        if (!trustsAnyProtocol(entry, protocols))
            return;
        scan.add(std::string(hiveName(root)) + ",IE Trusted IP range: " + entry.text(":Range").value_or("(not defined)"),
                 TRegistryClass(root, ranges, range, "", "", false, explanationText(Explanation::TrustedZone)));
    });
}

void listProtocolZones(ScanContext& scan, RegistryRoot root) {
    const RegistryReader defaults = scan.open(root, std::string(zoneMap) + "\\ProtocolDefaults");
    scan.forEachEntry(defaults.valueNames(), [&](const std::string& protocol) {
        const auto expected = expectedProtocolZone(protocol);
        if (!expected)
            return;
        const int zone = defaults.integer(protocol).value_or(*expected);
        if (zone == *expected)
            return;
        scan.add(protocolZoneLine(hiveName(root), protocol, zone, *expected),
                 TRegistryClass(root, zoneMap, "ProtocolDefaults", protocol, std::to_string(*expected), true,
                                explanationText(Explanation::TrustedZone), true));
    });
}

} // namespace

// Entries fail alone; each block is guarded as well, so that an error outside its
// entries (the protocol names of a zone) ends that block only.
void checkSecurityZones(ScanContext& scan) {
    using enum RegistryRoot;
    scan.skippingErrors([&] { listTrustedDomains(scan, LocalMachine); });
    scan.skippingErrors([&] { listTrustedDomains(scan, CurrentUser); });
    scan.skippingErrors([&] { listTrustedRanges(scan, CurrentUser); });
    scan.skippingErrors([&] { listTrustedRanges(scan, LocalMachine); });
    scan.skippingErrors([&] { listProtocolZones(scan, LocalMachine); });
    scan.skippingErrors([&] { listProtocolZones(scan, CurrentUser); });
}
