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

std::vector<std::string> protocolNames(const ScanContext& scan, RegistryRoot root, RegistryView view,
                                       bool withBlankNames) {
    std::vector<std::string> names = scan.open(root, std::string(zoneMap) + "\\ProtocolDefaults", view).valueNames();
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

// The line of a zone entry: its hive first, the mark of its half last.
std::string zoneLine(RegistryRoot root, const std::string& text, RegistryView view) {
    return withRegistryViewMark(std::string(hiveName(root)) + text, view);
}

// Only the host entries below a domain are looked at, not values of the domain key.
void listTrustedDomains(ScanContext& scan, RegistryRoot root, RegistryView view) {
    const auto protocols = protocolNames(scan, root, view, false);
    scan.forEachEntry(scan.open(root, domains, view).subkeyNames(), [&](const std::string& domain) {
        if (domain.empty() || isVendorDomain(domain))
            return;
        const std::string domainKey = std::string(domains) + "\\" + domain;
        const auto hosts = scan.open(root, domainKey, view).subkeyNames();
        if (std::none_of(hosts.begin(), hosts.end(), [&](const std::string& host) {
                return trustsAnyProtocol(scan.open(root, domainKey + "\\" + host, view), protocols);
            }))
            return;
        scan.add(zoneLine(root, ",IE Trusted Zone: " + domain, view),
                 inRegistryView(TRegistryClass(root, domains, domain, "", "", false,
                                               explanationText(Explanation::TrustedZone)),
                                view));
    });
}

void listTrustedRanges(ScanContext& scan, RegistryRoot root, RegistryView view) {
    const auto protocols = protocolNames(scan, root, view, true);
    scan.forEachEntry(scan.open(root, ranges, view).subkeyNames(), [&](const std::string& range) {
        const RegistryReader entry = scan.open(root, std::string(ranges) + "\\" + range, view);
        if (!trustsAnyProtocol(entry, protocols))
            return;
        scan.add(zoneLine(root, ",IE Trusted IP range: " + entry.text(":Range").value_or("(not defined)"), view),
                 inRegistryView(TRegistryClass(root, ranges, range, "", "", false,
                                               explanationText(Explanation::TrustedZone)),
                                view));
    });
}

void listProtocolZones(ScanContext& scan, RegistryRoot root, RegistryView view) {
    const RegistryReader defaults = scan.open(root, std::string(zoneMap) + "\\ProtocolDefaults", view);
    scan.forEachEntry(defaults.valueNames(), [&](const std::string& protocol) {
        const auto expected = expectedProtocolZone(protocol);
        if (!expected)
            return;
        const int zone = defaults.integer(protocol).value_or(*expected);
        if (zone == *expected)
            return;
        scan.add(withRegistryViewMark(protocolZoneLine(hiveName(root), protocol, zone, *expected), view),
                 inRegistryView(TRegistryClass(root, zoneMap, "ProtocolDefaults", protocol, std::to_string(*expected),
                                               true, explanationText(Explanation::TrustedZone), true),
                                view));
    });
}

using ZoneBlock = void (*)(ScanContext&, RegistryRoot, RegistryView);

// The machine's zones lie below HKLM\Software, where the 64-bit browser reads those of
// the 64-bit half; the user's are one key. Each block of each half is guarded.
void listInEachHalf(ScanContext& scan, ZoneBlock block, RegistryRoot root, const std::string& key) {
    scan.inEachView(root, key, [&](RegistryView view) { scan.skippingErrors([&] { block(scan, root, view); }); });
}

} // namespace

// Entries fail alone; each block is guarded as well, so that an error outside its
// entries (the protocol names of a zone) ends that block only.
void checkSecurityZones(ScanContext& scan) {
    using enum RegistryRoot;
    const std::string protocolDefaults = std::string(zoneMap) + "\\ProtocolDefaults";
    listInEachHalf(scan, listTrustedDomains, LocalMachine, domains);
    listInEachHalf(scan, listTrustedDomains, CurrentUser, domains);
    listInEachHalf(scan, listTrustedRanges, CurrentUser, ranges);
    listInEachHalf(scan, listTrustedRanges, LocalMachine, ranges);
    listInEachHalf(scan, listProtocolZones, LocalMachine, protocolDefaults);
    listInEachHalf(scan, listProtocolZones, CurrentUser, protocolDefaults);
}
