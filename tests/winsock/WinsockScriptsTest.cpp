// The registry scripts the program carries, as the registry editor takes them.
#include "WinsockRepairFixture.h"

#include "winsock/RegistryScripts.h"

namespace winsocktests {
namespace {

const std::string services = "SYSTEM\\CurrentControlSet\\Services\\";

// The text of a UTF-16 script after its byte-order mark; empty when it holds anything
// but ASCII characters.
std::string asciiAfterByteOrderMark(const std::string& bytes) {
    std::string text;
    // Each character takes two bytes, low byte first, so "W" is 57 00. The mark itself is skipped
    // without being checked, and the bound i + 1 drops an odd last byte instead of reading past
    // the end.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        // The mask tests the top bit, which gives the same answer whether char is signed or not.
        if (bytes[i + 1] != '\0' || bytes[i] & 0x80)
            return {};
        text += bytes[i];
    }
    return text;
}

TEST(WinsockScripts, NtScriptsAreVersion5InUtf16And9xScriptsAreRegedit4InEightBits) {
    for (const char* name : {"2KWS", "2KWS2", "XPWS", "XPWS2"}) {
        const std::string script = registryScript(name);
        EXPECT_EQ(script.substr(0, 2), "\xFF\xFE") << name;
        // The heading has 36 characters and two line breaks add 4, which makes 40. One non-ASCII
        // character anywhere in the script empties the text and fails this line too.
        EXPECT_EQ(asciiAfterByteOrderMark(script).substr(0, 40), "Windows Registry Editor Version 5.00\r\n\r\n")
            << name;
    }
    for (const char* name : {"9XWS", "9XWS2", "MEWS", "MEWS2"}) {
        const std::string script = registryScript(name);
        EXPECT_EQ(script.substr(0, 10), "REGEDIT4\r\n") << name;
        // std::string keeps its length apart from its content, so the search runs through the
        // whole script; UTF-16 text would have a zero byte after each ASCII character.
        EXPECT_EQ(script.find('\0'), std::string::npos) << name;
    }
    EXPECT_THROW(registryScript("NOPE"), std::runtime_error);
}

class WinsockScriptImport : public WinsockRepairTest {
protected:
    // Both service keys are deleted first, because importing a script merges into what is there.
    // What a test reads afterwards therefore comes from this pair and not from the machine or from
    // the pair before it.
    void import(const char* first, const char* second) {
        deleteMachineKey(services + "Winsock");
        deleteMachineKey(services + "WinSock2");
        importRegistryScripts({first, second}, programFolder);
    }
};

TEST_F(WinsockScriptImport, EachPairSetsItsReleasesServiceKeysAndCatalogs) {
    struct Case {
        const char* first;
        const char* second;
        const char* dnsProvider;
        DWORD nameSpaces;
        DWORD protocols;
    };
    // The 9x and ME rows expect a path written out in the script, C:\WINDOWS\SYSTEM, whatever
    // folders the running machine has.
    const Case cases[] = {
        {"2KWS", "2KWS2", "%SystemRoot%\\System32\\rnr20.dll", 2, 11},
        {"XPWS", "XPWS2", "%SystemRoot%\\System32\\mswsock.dll", 5, 38},
        {"9XWS", "9XWS2", "C:\\WINDOWS\\SYSTEM\\rnr20.dll", 1, 6},
        {"MEWS", "MEWS2", "C:\\WINDOWS\\SYSTEM\\rnr20.dll", 1, 6},
    };
    const std::string parameters = services + "WinSock2\\Parameters\\";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        import(c.first, c.second);
        EXPECT_EQ(machineText(services + "WinSock2\\Parameters", "WinSock_Registry_Version"), "2.0");
        EXPECT_EQ(machineText(services + "WinSock2\\Parameters", "Current_NameSpace_Catalog"), "NameSpace_Catalog5");
        EXPECT_EQ(machineDword(parameters + "NameSpace_Catalog5", "Num_Catalog_Entries"), c.nameSpaces);
        EXPECT_EQ(machineDword(parameters + "Protocol_Catalog9", "Num_Catalog_Entries"), c.protocols);
        EXPECT_EQ(machineText(parameters + "NameSpace_Catalog5\\Catalog_Entries\\000000000001", "LibraryPath"),
                  c.dnsProvider);
        // Entry names are twelve digits with leading zeros: 38 gets ten zeros before it and 6 gets
        // eleven. Finding the entry numbered like the count shows that the catalog reaches as far
        // as it claims.
        const auto lastProtocol = readKeyTree(parameters + "Protocol_Catalog9\\Catalog_Entries\\" +
                                              std::string(12 - std::to_string(c.protocols).size(), '0') +
                                              std::to_string(c.protocols));
        ASSERT_TRUE(lastProtocol);
        // at() throws when the value is absent, which fails the test just as a size other than 888
        // bytes does.
        EXPECT_EQ(lastProtocol->values.at("PackedCatalogItem").data.size(), 260u + 628u);
    }
}

TEST_F(WinsockScriptImport, ServiceKeysOfEachFamily) {
    import("XPWS", "XPWS2");
    EXPECT_EQ(machineDword(services + "Winsock", "ErrorControl"), 1u);
    EXPECT_EQ(machineDword(services + "Winsock", "Start"), 3u);
    EXPECT_EQ(machineDword(services + "Winsock", "Type"), 4u);
    const auto transports = readKeyTree(services + "Winsock\\Parameters");
    ASSERT_TRUE(transports);
    // Just the type of the value is checked here, not the names in its list.
    EXPECT_EQ(transports->values.at("Transports").type, static_cast<DWORD>(REG_MULTI_SZ));
    const auto providers = readKeyTree(services + "Winsock\\Setup Migration\\Providers");
    ASSERT_TRUE(providers);
    EXPECT_EQ(providers->subkeys.size(), 3u);
    EXPECT_TRUE(providers->subkeys.contains("Tcpip6"));
    EXPECT_TRUE(readKeyTree(services + "Winsock\\Setup Migration\\Well Known Guids"));

    import("2KWS", "2KWS2");
    // Tcpip6 was there after the XP pair a moment ago; it is gone now because import() cleared the
    // keys before bringing in the Windows 2000 pair.
    EXPECT_FALSE(readKeyTree(services + "Winsock\\Setup Migration\\Providers\\Tcpip6"));
    EXPECT_TRUE(readKeyTree(services + "Winsock\\Setup Migration\\Providers\\NetBIOS"));

    // first is a plain character pointer, so it is compared with a std::string to match the text
    // and not the address. The second script follows from it: 9XWS goes with 9XWS2, MEWS with
    // MEWS2.
    for (const auto& [first, autodial] : {std::pair{"9XWS", "wininet.dll"}, std::pair{"MEWS", "rasapi32.dll"}}) {
        import(first, first == std::string("9XWS") ? "9XWS2" : "MEWS2");
        EXPECT_EQ(machineText(services + "Winsock\\Autodial", "AutodialDllName32"), autodial);
        EXPECT_EQ(machineText(services + "Winsock\\Autodial", "AutodialFcnName32"), "InternetAutodialCallback");
        EXPECT_EQ(machineText(services + "Winsock\\Parameters", "MSTCP"), "");
        EXPECT_TRUE(readKeyTree(services + "WinSock2\\Providers"));
    }
}

} // namespace
} // namespace winsocktests
