/*
 * Checks the rules that a Windows release code selects: name, family, registry scripts, commands,
 * hosts path and the stock registry values to compare with. The folders are handed in as plain
 * strings, so the expected paths are fixed text whatever machine runs the tests. winsockRulesFor
 * gives an optional that is empty for an unsupported release, and stockValues flattens its values
 * into lines that are compared in order.
 */
#include "winsock/WinsockRules.h"

#include <gtest/gtest.h>

namespace {

// The 9x codes get this pair too, which is why their hosts path below is C:\WINNT\hosts: it is
// built on the first folder, the NT path on the second.
const WindowsFolders folders{"C:\\WINNT", "C:\\WINNT\\System32"};

TEST(WinsockRelease, NamesAndPathsByReleaseCode) {
    struct Case {
        int code;
        const char* name;
        WinsockFamily family;
    };
    // Covers the codes just outside the known range, -1 and 7, and code 4, which has a name of its
    // own and still no rules.
    const Case cases[] = {
        {-1, "Unknown", WinsockFamily::Unsupported},
        {0, "Windows 95", WinsockFamily::Windows9x},
        {1, "Windows 98", WinsockFamily::Windows9x},
        {2, "Windows 98 Second Edition", WinsockFamily::Windows9x},
        {3, "Windows Millennium Edition", WinsockFamily::Windows9x},
        {4, "Windows NT", WinsockFamily::Unsupported},
        {5, "Windows 2000", WinsockFamily::Nt},
        {6, "Windows XP", WinsockFamily::Nt},
        {7, "Unknown", WinsockFamily::Unsupported},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(releaseName(c.code), c.name);
        EXPECT_EQ(winsockFamilyFor(c.code), c.family);
        EXPECT_EQ(winsockRulesFor(c.code, folders).has_value(), c.family != WinsockFamily::Unsupported);
    }
}

TEST(WinsockRules, EachReleaseHasItsScriptsCommandsAndHostsFile) {
    struct Case {
        int code;
        const char* header;
        const char* firstScript;
        const char* secondScript;
        const char* releaseCommand;
        bool resetsTcpStack;
        const char* hostsPath;
    };
    // Codes 4 and below 0 or above 6 are left out because they have no rules to read. Code 3
    // shares its header with 0 to 2 but has its own pair of scripts, and code 6 is the one that
    // resets the TCP stack.
    const Case cases[] = {
        {0, "Windows 9x", "9XWS", "9XWS2", "ipconfig /release_all", false, "C:\\WINNT\\hosts"},
        {1, "Windows 9x", "9XWS", "9XWS2", "ipconfig /release_all", false, "C:\\WINNT\\hosts"},
        {2, "Windows 9x", "9XWS", "9XWS2", "ipconfig /release_all", false, "C:\\WINNT\\hosts"},
        {3, "Windows 9x", "MEWS", "MEWS2", "ipconfig /release_all", false, "C:\\WINNT\\hosts"},
        {5, "Windows 2000", "2KWS", "2KWS2", "ipconfig /release *", false,
         "C:\\WINNT\\System32\\drivers\\etc\\hosts"},
        {6, "Windows XP", "XPWS", "XPWS2", "ipconfig /release *", true, "C:\\WINNT\\System32\\drivers\\etc\\hosts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto rules = winsockRulesFor(c.code, folders);
        // Dereferencing an empty optional is undefined, so the test stops here instead; the codes
        // after a failing one are then not checked.
        ASSERT_TRUE(rules);
        EXPECT_EQ(rules->backupHeader, c.header);
        EXPECT_EQ(rules->registryScripts[0], c.firstScript);
        EXPECT_EQ(rules->registryScripts[1], c.secondScript);
        EXPECT_EQ(rules->releaseIpCommand, c.releaseCommand);
        EXPECT_EQ(rules->resetsTcpStack, c.resetsTcpStack);
        EXPECT_EQ(rules->hostsPath, c.hostsPath);
        EXPECT_EQ(hostsBackupPath(rules->hostsPath), std::string(c.hostsPath) + ".bak");
    }
}

// The code must be a supported one, since the optional is dereferenced unchecked. Order and
// duplicates are kept: a value LibraryPath with stock x becomes LibraryPath=x.
std::vector<std::string> stockValues(int code) {
    std::vector<std::string> stock;
    const auto rules = winsockRulesFor(code, folders);
    for (const auto& value : rules->values)
        stock.push_back(value.name + "=" + value.stock);
    return stock;
}

TEST(WinsockRules, NtPathComparesThreeNameSpaceProvidersOfTheRelease) {
    EXPECT_EQ(stockValues(5), (std::vector<std::string>{"LibraryPath=%SystemRoot%\\System32\\rnr20.dll",
                                                        "LibraryPath=%SystemRoot%\\System32\\winrnr.dll",
                                                        "LibraryPath=%SystemRoot%\\System32\\nwprovau.dll"}));
    // mswsock.dll is expected in both the first and the third place, so comparing without order or
    // duplicates would miss the loss of one.
    EXPECT_EQ(stockValues(6), (std::vector<std::string>{"LibraryPath=%SystemRoot%\\System32\\mswsock.dll",
                                                        "LibraryPath=%SystemRoot%\\System32\\winrnr.dll",
                                                        "LibraryPath=%SystemRoot%\\System32\\mswsock.dll"}));
    // Index 2 is the third provider, hence the entry name ending in 3: the vector counts from 0,
    // the catalog from 1.
    const auto rules = winsockRulesFor(6, folders);
    EXPECT_EQ(rules->values[2].key,
              "SYSTEM\\CurrentControlSet\\Services\\WinSock2\\Parameters\\NameSpace_Catalog5\\Catalog_Entries\\"
              "000000000003");
    EXPECT_TRUE(rules->requiresTransports);
    EXPECT_FALSE(rules->askEveryRepairRun);
    EXPECT_EQ(rules->acceptedHeaders, (std::vector<std::string>{"Windows 2000", "Windows XP"}));
}

// The DNS provider is expected where the stock catalog the repair imports puts it.
TEST(WinsockRules, NinetyFivePathComparesAutodialAndTheDnsProvider) {
    // Folders other than the shared pair show that the system folder handed in ends up in the
    // rnr20.dll path.
    const auto rules = winsockRulesFor(1, {"D:\\WIN98", "D:\\WIN98\\SYSTEM"});
    ASSERT_EQ(rules->values.size(), 2u);
    EXPECT_EQ(rules->values[0].key, "System\\CurrentControlSet\\Services\\Winsock\\Autodial");
    EXPECT_EQ(rules->values[0].name, "AutodialDllName32");
    EXPECT_EQ(rules->values[0].stock, "wininet.dll");
    EXPECT_EQ(rules->values[1].name, "LibraryPath");
    EXPECT_EQ(rules->values[1].stock, "D:\\WIN98\\SYSTEM\\rnr20.dll");
    EXPECT_FALSE(rules->requiresTransports);
    EXPECT_TRUE(rules->askEveryRepairRun);
    EXPECT_EQ(rules->acceptedHeaders, (std::vector<std::string>{"Windows 9x"}));
}

// Windows ME's stock script dials through rasapi32.dll; expecting wininet.dll there
// would report every stock ME system as changed.
TEST(WinsockRules, WindowsMeExpectsItsOwnAutodialLibrary) {
    // The releases before ME are checked as well, so that a change meant for code 3 cannot spill
    // over to them unnoticed.
    for (const int code : {0, 1, 2})
        EXPECT_EQ(winsockRulesFor(code, folders)->values[0].stock, "wininet.dll") << code;
    EXPECT_EQ(winsockRulesFor(3, folders)->values[0].stock, "rasapi32.dll");
}

} // namespace
