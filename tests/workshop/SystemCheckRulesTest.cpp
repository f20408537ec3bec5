/*
 * Tests the small rule functions behind the checks with plain values, without a sandbox or a scan:
 * which names are stock entries, how zones are named and expected, and how a service's name and
 * file are read from text. The functions take what they need as arguments. Even the test for an
 * existing file is passed in, so the results do not depend on the machine. Most tests pair an
 * accepted input with a near miss that has to be refused.
 */
#include "workshop/checks/ServiceFile.h"
#include "workshop/checks/StockEntries.h"
#include "workshop/checks/ZoneRules.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(StockEntries, ListedNamesInAnyLetterCaseOnly) {
    struct Case {
        StockList list;
        const char* name;
        bool stock;
    };
    // Names are compared whole and without regard to case. "htt" and "ms-its2" differ from listed
    // names by one character at the end and are refused, as is "http " with its trailing blank.
    const Case cases[] = {
        {StockList::ProtocolHandlers, "http", true},
        {StockList::ProtocolHandlers, "MSO-OFFDAP11", true},
        {StockList::ProtocolHandlers, "ms-its", true},
        {StockList::ProtocolHandlers, "ms-its2", false},
        {StockList::ProtocolHandlers, "htt", false},
        {StockList::ProtocolHandlers, "", false},
        {StockList::ProtocolFilters, "Class Install Handler", true},
        {StockList::ProtocolFilters, "text/xml", true},
        {StockList::ProtocolFilters, "text/html", false},
        {StockList::WinlogonNotify, "SCCERTPROP", true},
        {StockList::WinlogonNotify, "schedule", true},
        {StockList::WinlogonNotify, "WgaLogon", false},
        {StockList::AdvancedOptions, "browse", true},
        {StockList::AdvancedOptions, "JAVA_VM", true},
        {StockList::AdvancedOptions, "Java", false},
        {StockList::AdvancedOptions, "http", true},
        {StockList::AdvancedOptions, "http ", false},
        // the lists are separate
        {StockList::WinlogonNotify, "http", false},
        {StockList::ProtocolHandlers, "Browse", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isStockEntry(c.list, c.name), c.stock) << c.name;
}

TEST(ZoneRules, ZoneNamesAndProtocolDefaults) {
    EXPECT_EQ(zoneName(0), "My Computer");
    EXPECT_EQ(zoneName(2), "Trusted");
    EXPECT_EQ(zoneName(4), "Restricted");
    EXPECT_EQ(zoneName(5), "Unknown");
    EXPECT_EQ(zoneName(-1), "Unknown");
    // An empty optional means that no zone is expected for the protocol, which differs from zone
    // 0, the one "shell" belongs to. "ftps" has no entry although "ftp" does, so a prefix is not
    // enough.
    const std::pair<const char*, std::optional<int>> defaults[] = {
        {"http", 3}, {"HTTPS", 3}, {"File", 3}, {"ftp", 3}, {"@ivt", 1}, {"@IVT", 1}, {"shell", 0},
        {"gopher", std::nullopt}, {"", std::nullopt}, {"ftps", std::nullopt}};
    for (const auto& [protocol, zone] : defaults)
        EXPECT_EQ(expectedProtocolZone(protocol), zone) << protocol;
}

TEST(ZoneRules, LineNamesTheZoneReadAndTheExpectedOne) {
    // The first number is the zone read and the second the expected one: 2 and 3 give Trusted and
    // Internet. A number outside the known zones, such as 7, still gives a line, and the protocol
    // keeps the letter case it came in.
    EXPECT_EQ(protocolZoneLine("HKLM", "http", 2, 3),
              "HKLM,\"http\" protocol is in Trusted zone, should be in Internet zone.");
    EXPECT_EQ(protocolZoneLine("HKCU", "SHELL", 7, 0),
              "HKCU,\"SHELL\" protocol is in Unknown zone, should be in My Computer zone.");
}

TEST(ZoneRules, VendorDomainsInAnyLetterCase) {
    EXPECT_TRUE(isVendorDomain("microsoft.com"));
    EXPECT_TRUE(isVendorDomain("MSN.com"));
    // The whole domain has to match, so a vendor name followed by a further label is refused.
    EXPECT_FALSE(isVendorDomain("microsoft.com.example"));
    EXPECT_FALSE(isVendorDomain("windowsupdate.com"));
}

TEST(ServiceFile, ServiceNameIsTheFirstParenthesis) {
    EXPECT_EQ(serviceNameOfEntry("Print Spooler (Spooler)"), "Spooler");
    EXPECT_EQ(serviceNameOfEntry("Helper (v2) (helper)"), "v2") << "the first parenthesis, as the repair reads it";
    // Empty parentheses count as no name at all, while a missing closing one, as in "Open (ended",
    // lets the name run to the end of the text.
    EXPECT_EQ(serviceNameOfEntry("Odd ()"), "Unknown");
    EXPECT_EQ(serviceNameOfEntry("No name"), "Unknown");
    EXPECT_EQ(serviceNameOfEntry("Open (ended"), "ended");
}

TEST(ServiceFile, ImagePathToExistingFile) {
    const std::set<std::string> files = {"C:\\WINDOWS\\system32\\svchost.exe", "C:\\Program Files\\X Y\\svc.exe",
                                         "C:\\Tools\\a b.exe"};
    // Stands in for the file system. The set compares exactly, so the expanded %SystemRoot% has to
    // yield the Windows folder just as it is passed in.
    const auto exists = [&](const std::string& path) { return files.contains(path); };
    struct Case {
        const char* imagePath;
        const char* file;
    };
    // Without quotes the path may itself contain blanks, so arguments have to be cut off without
    // losing part of the name: "C:\Tools\a b.exe /run now" keeps "a b.exe". When the text left
    // after the cut names no existing file, the result is "Unknown", never a guess at the path.
    const Case cases[] = {
        {"%SystemRoot%\\system32\\svchost.exe -k netsvcs", "C:\\WINDOWS\\system32\\svchost.exe"},
        {"%SYSTEMROOT%\\system32\\svchost.exe", "C:\\WINDOWS\\system32\\svchost.exe"},
        {"\"C:\\Program Files\\X Y\\svc.exe\"", "C:\\Program Files\\X Y\\svc.exe"},
        // a quoted path followed by arguments keeps its path
        {"\"C:\\Program Files\\X Y\\svc.exe\" -service", "C:\\Program Files\\X Y\\svc.exe"},
        {"C:\\Tools\\a b.exe /run now", "C:\\Tools\\a b.exe"},
        // a blank at the very end is not where the text is cut: the cut falls inside the name
        {"C:\\Tools\\a b.exe ", "Unknown"},
        {"C:\\Missing\\svc.exe -k x", "Unknown"},
        {"svc.exe ", "Unknown"},
        {"", "Unknown"},
        {"\"", "Unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(serviceFile(c.imagePath, "C:\\WINDOWS", exists), c.file) << c.imagePath;
}

} // namespace
