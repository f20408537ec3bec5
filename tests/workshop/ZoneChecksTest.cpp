/*
 * Checks what checkSecurityZones reports about Internet Explorer's zone map: trusted domains,
 * trusted address ranges and protocols outside their default zone. Each test fills the ZoneMap
 * keys of the sandbox hives, runs the check once, and compares the complete list of texts, so an
 * entry that should be passed over fails the test if it shows up. Zones are numbers: 1 is the
 * intranet, 2 trusted, 3 internet and 4 restricted sites.
 */
#include "SystemChecksFixture.h"

namespace {

using enum RegistryRoot;

constexpr const char* zoneMap = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ZoneMap";
const std::string protocolDefaults = std::string(zoneMap) + "\\ProtocolDefaults";
const std::string domains = std::string(zoneMap) + "\\Domains";
const std::string ranges = std::string(zoneMap) + "\\Ranges";

class ZoneChecks : public SystemChecksTest {
protected:
    // The protocol names the trusted-site checks look for, with stock zones.
    void listProtocols(const testsupport::RegistryTestKey& hive) const {
        // Zone 3 is the default for both protocols, so these entries add no protocol finding of
        // their own.
        hive.setDword("http", 3, protocolDefaults);
        hive.setDword("https", 3, protocolDefaults);
    }
};

TEST_F(ZoneChecks, TrustedDomainsAreFoundThroughTheirHostEntries) {
    const auto& machine = sandbox.localMachine();
    listProtocols(machine);
    // The host www has https in zone 2 and https is listed, so the domain is reported, under its
    // own name without the host.
    machine.setDword("https", 2, domains + "\\bank-lookalike.example\\www");
    machine.setDword("http", 2, domains + "\\direct.example");            // a value of the domain key itself
    machine.setDword("http", 2, domains + "\\MICROSOFT.COM\\update");     // the vendor's own domain
    machine.setDword("http", 4, domains + "\\restricted.example\\www");   // another zone
    machine.setDword("ftp", 2, domains + "\\ftp-only.example\\files");    // a protocol not listed
    // The first host is in zone 1 and only the second in zone 2. One trusted host is enough, and
    // the domain appears once.
    machine.setDword("http", 1, domains + "\\two-hosts.example\\intranet");
    machine.setDword("http", 2, domains + "\\two-hosts.example\\www");

    checkSecurityZones(scan);

    EXPECT_EQ(texts(), (std::vector<std::string>{"HKLM,IE Trusted Zone: bank-lookalike.example",
                                                 "HKLM,IE Trusted Zone: two-hosts.example"}));
    // The finding points at the domain's key below Domains, not at the www host. Its path is
    // spelled SOFTWARE although the setup wrote Software; the registry ignores case in key names.
    EXPECT_EQ(registryFinding(0),
              registryFindingOf(LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ZoneMap\\Domains",
                                "bank-lookalike.example", "", "", false, Explanation::TrustedZone));
}

TEST_F(ZoneChecks, TrustedAddressRangesWithOrWithoutTheirRange) {
    const auto& user = sandbox.currentUser();
    listProtocols(user);
    user.setString(":Range", "66.220.*.*", ranges + "\\Range1");
    user.setDword("http", 2, ranges + "\\Range1");
    // No :Range value is set here, so the text says "(not defined)" where the address would stand.
    user.setDword("https", 2, ranges + "\\Range2");
    user.setString(":Range", "10.0.0.*", ranges + "\\Range3");
    // Zone 1 is not trusted, so Range3 yields no line although it has an address.
    user.setDword("http", 1, ranges + "\\Range3");

    checkSecurityZones(scan);

    EXPECT_EQ(texts(), (std::vector<std::string>{"HKCU,IE Trusted IP range: 66.220.*.*",
                                                 "HKCU,IE Trusted IP range: (not defined)"}));
    // The finding still names the key Range2, which the text "(not defined)" does not show.
    EXPECT_EQ(registryFinding(1),
              registryFindingOf(CurrentUser, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\ZoneMap\\Ranges",
                                "Range2", "", "", false, Explanation::TrustedZone));
}

TEST_F(ZoneChecks, ProtocolsOutsideTheirDefaultZone) {
    const auto& machine = sandbox.localMachine();
    // Matched without regard to case, while the text and the finding keep the spelling HTTP.
    machine.setDword("HTTP", 2, protocolDefaults);
    // Already in its default zone, so no line; the same goes for @ivt in zone 1 below.
    machine.setDword("ftp", 3, protocolDefaults);
    // No zone has the number 7, so it is called Unknown.
    machine.setDword("shell", 7, protocolDefaults);
    machine.setDword("@ivt", 1, protocolDefaults);
    // Zone 2 would be reported for http, but this protocol is not among those checked.
    machine.setDword("gopher", 2, protocolDefaults);

    checkSecurityZones(scan);

    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "HKLM,\"HTTP\" protocol is in Trusted zone, should be in Internet zone.",
                           "HKLM,\"shell\" protocol is in Unknown zone, should be in My Computer zone."}));
    // The finding carries the value name HTTP and "3", the zone it should be in.
    EXPECT_EQ(registryFinding(0), registryFindingOf(LocalMachine, zoneMap, "ProtocolDefaults", "HTTP", "3", true,
                                                    Explanation::TrustedZone, true));
}

// A value of the wrong type skips its entry only, and the blocks keep their order
// (domains HKLM, HKCU; ranges HKCU, HKLM; protocols HKLM, HKCU).
TEST_F(ZoneChecks, BlocksRunInTheirOrderAndAnEntryFailsAlone) {
    const auto& machine = sandbox.localMachine();
    const auto& user = sandbox.currentUser();
    listProtocols(machine);
    listProtocols(user);
    // Text "2" in place of a number. The name sorts before b-after-the-error, so the check has to
    // get past this entry to report the next one.
    machine.setString("http", "2", domains + "\\a-broken.example\\www");
    machine.setDword("http", 2, domains + "\\b-after-the-error.example\\www");
    user.setDword("http", 2, domains + "\\user.example\\www");
    // The same range name in both hives gives two findings, HKCU first, whereas domains and
    // protocols start with HKLM.
    user.setDword("http", 2, ranges + "\\Range1");
    machine.setDword("http", 2, ranges + "\\Range1");
    // Overwrites the 3 from listProtocols. The name http stays listed, so the domain and range
    // entries above still count, and the changed zone adds a protocol finding.
    machine.setDword("http", 2, protocolDefaults);
    user.setDword("https", 4, protocolDefaults);

    checkSecurityZones(scan);

    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "HKLM,IE Trusted Zone: b-after-the-error.example",
                           "HKCU,IE Trusted Zone: user.example",
                           "HKCU,IE Trusted IP range: (not defined)",
                           "HKLM,IE Trusted IP range: (not defined)",
                           "HKLM,\"http\" protocol is in Trusted zone, should be in Internet zone.",
                           "HKCU,\"https\" protocol is in Restricted zone, should be in Internet zone."}));
}

} // namespace
