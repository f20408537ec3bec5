#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "signatures/DatabaseParser.h"
#include "signatures/DatabaseSort.h"
#include "signatures/DetailsCounts.h"
#include "signatures/SignatureLookup.h"

namespace {

struct ParseCase {
    const char* name;
    std::string text;
    std::function<void(const SignatureArrays&)> check;
};

class ParserCases : public testing::TestWithParam<ParseCase> {};

TEST_P(ParserCases, ReadsTheRecords) { GetParam().check(parseDatabaseText(GetParam().text)); }

const std::string emptyDigest = "d41d8cd98f00b204e9800998ecf8427e";

const ParseCase parseCases[] = {
    {"NoHeaderMeansFiles", "Threat A,info,%WinDir%\\a.exe,\r\nThreat B,info,b.exe,0123\r\n",
     [](const SignatureArrays& a) {
         ASSERT_EQ(a.SpywareFiles.size(), 2u);
         EXPECT_EQ(a.SpywareFiles[0].ThreatName, "Threat A");
         EXPECT_EQ(a.SpywareFiles[1].MD5, "0123");
     }},
    {"HeaderWithoutRegardToCase", "[folders]\nT,i,%ProgramFilesDir%\\Bad\n[FILES]\nT,i,x.exe,\n",
     [](const SignatureArrays& a) {
         ASSERT_EQ(a.SpywareFolders.size(), 1u);
         EXPECT_EQ(a.SpywareFolders[0].Path, "%ProgramFilesDir%\\Bad");
         EXPECT_EQ(a.SpywareFiles.size(), 1u);
     }},
    {"HeaderWithBlankIsData", "[ActiveX]\n [Files]\nHKEY_LOCAL_MACHINE\\X\\{1}\n[Files] \n",
     [](const SignatureArrays& a) {
         ASSERT_EQ(a.MaliciousActiveX.size(), 3u);
         EXPECT_EQ(a.MaliciousActiveX[0], " [Files]");
         EXPECT_EQ(a.MaliciousActiveX[2], "[Files] ");
         EXPECT_TRUE(a.SpywareFiles.empty());
     }},
    {"UnknownHeaderIsData", "[Folders]\n[Nonsense],x,y\n",
     [](const SignatureArrays& a) {
         ASSERT_EQ(a.SpywareFolders.size(), 1u);
         EXPECT_EQ(a.SpywareFolders[0].ThreatName, "[Nonsense]");
     }},
    {"RegistryValueThreeAndFourColumns",
     "[RegistryValues]\nT,i,HKEY_CURRENT_USER\\Software\\X\\Run%$%Me\nT,i,HKEY_CURRENT_USER\\Software\\X\\Start,about:blank\n",
     [](const SignatureArrays& a) {
         ASSERT_EQ(a.SpywareRegistryValues.size(), 2u);
         EXPECT_EQ(a.SpywareRegistryValues[0].Data, "");
         EXPECT_EQ(a.SpywareRegistryValues[0].ValuePath, "HKEY_CURRENT_USER\\Software\\X\\Run%$%Me");
         EXPECT_EQ(a.SpywareRegistryValues[1].Data, "about:blank");
         EXPECT_EQ(a.SpywareRegistryValues[1].ValuePath, "HKEY_CURRENT_USER\\Software\\X\\Start");
     }},
    {"DescriptionKeepsInnerCommaLosesTrailingOne",
     "[Description]\nT,Adware,5,Shows ads, and more,\nU,Spyware,3\nV,Dialer,7,Calls\n",
     [](const SignatureArrays& a) {
         ASSERT_EQ(a.SpywareDescriptions.size(), 3u);
         EXPECT_EQ(a.SpywareDescriptions[0].Description, "Shows ads, and more");
         EXPECT_EQ(a.SpywareDescriptions[0].Category, "Adware");
         EXPECT_EQ(a.SpywareDescriptions[0].Level, "5");
         EXPECT_EQ(a.SpywareDescriptions[1].Description, "");
         EXPECT_EQ(a.SpywareDescriptions[2].Description, "Call"); // the last character always goes
     }},
    {"EmptyDataDigestCountedNotEntered",
     "[Files]\nT,i,a.exe,D41D8CD98F00B204E9800998ECF8427E\nT,i,b.exe,d41d8cd98f00b204e9800998ecf8427e\nT,i,c.exe,\n"
     "[Processes]\nP,i,p.exe,0123456789abcdef0123456789abcdef\n",
     [](const SignatureArrays& a) {
         EXPECT_EQ(a.checksumCount, 3u);
         ASSERT_EQ(a.SpywareMD5s.size(), 1u);
         EXPECT_EQ(a.SpywareMD5s[0].ThreatName, "P");
         EXPECT_EQ(a.SpywareMD5s[0].MD5, "0123456789abcdef0123456789abcdef");
     }},
    {"FolderAndFileName", "T,i,%SystemDir%\\x.exe,\nT,i,bare.exe,\nT,i,C:odd.exe,\nT,i,%WinDir%\\sub\\C:y.dll,\n",
     [](const SignatureArrays& a) {
         ASSERT_EQ(a.SpywareFiles.size(), 4u);
         EXPECT_EQ(a.SpywareFiles[0].Folder, "%SystemDir%");
         EXPECT_EQ(a.SpywareFiles[0].FileName, "x.exe");
         EXPECT_EQ(a.SpywareFiles[1].Folder, "");
         EXPECT_EQ(a.SpywareFiles[1].FileName, "bare.exe");
         EXPECT_EQ(a.SpywareFiles[2].Folder, "");
         EXPECT_EQ(a.SpywareFiles[2].FileName, "odd.exe");
         EXPECT_EQ(a.SpywareFiles[3].Folder, "%WinDir%\\sub");
         EXPECT_EQ(a.SpywareFiles[3].FileName, "y.dll");
     }},
    {"OneTrailingBackslashRemoved", "[Registry]\nT,i,HKEY_LOCAL_MACHINE\\Software\\Bad\\\\\n[RegistryDeep]\nT,i,BadName\\\n",
     [](const SignatureArrays& a) {
         ASSERT_EQ(a.SpywareRegistryKeys.size(), 1u);
         EXPECT_EQ(a.SpywareRegistryKeys[0].KeyPath, "HKEY_LOCAL_MACHINE\\Software\\Bad\\");
         ASSERT_EQ(a.SpywareRegistryDeep.size(), 1u);
         EXPECT_EQ(a.SpywareRegistryDeep[0].SearchText, "BadName");
     }},
    {"ActiveXCutTo255", "[ActiveX]\n" + std::string(300, 'K') + ",ignored\n",
     [](const SignatureArrays& a) {
         ASSERT_EQ(a.MaliciousActiveX.size(), 1u);
         EXPECT_EQ(a.MaliciousActiveX[0], std::string(255, 'K'));
     }},
    {"EmptyColumnsKeptNoTrimming", "[CookieNames]\n T , i ,@bad.txt\n,,\n",
     [](const SignatureArrays& a) {
         ASSERT_EQ(a.SpywareCookieNames.size(), 2u);
         EXPECT_EQ(a.SpywareCookieNames[0].ThreatName, " T ");
         EXPECT_EQ(a.SpywareCookieNames[0].CookieName, "@bad.txt");
         EXPECT_EQ(a.SpywareCookieNames[1].CookieName, "");
     }},
    {"ShortLinesGiveNoRecord",
     "[Files]\nT,i,x.exe\n[Folders]\nT,i\n[Virus]\nV\n[Processes]\nP,i,p.exe\n[Registry]\nT,i\n[ActiveX]\n\n",
     [](const SignatureArrays& a) {
         EXPECT_TRUE(a.SpywareFiles.empty());
         EXPECT_TRUE(a.SpywareFolders.empty());
         EXPECT_TRUE(a.VirusIDs.empty());
         EXPECT_TRUE(a.SpywareProcesses.empty());
         EXPECT_TRUE(a.SpywareRegistryKeys.empty());
         EXPECT_TRUE(a.MaliciousActiveX.empty());
         EXPECT_EQ(a.checksumCount, 0u);
     }},
    // A registry path of a root alone would be found as the root itself, and its repair
    // would delete everything below it.
    {"RootOnlyRegistryPathsGiveNoRecord",
     "[Registry]\nT,i,HKEY_LOCAL_MACHINE\\\\\nT,i,HKEY_LOCAL_MACHINE\\\nT,i,HKEY_LOCAL_MACHINE\n"
     "T,i,HKEY_CURRENT_USER\\\\\\\nT,i,HKEY_CURRENT_USER\\Software\\Bad\\\n"
     "[RegistryValues]\nT,i,HKEY_CURRENT_USER\\Start Page\nT,i,HKEY_CURRENT_USER\\\\Start Page,x\n"
     "T,i,HKEY_CURRENT_USER\\Software\\Start Page,x\n",
     [](const SignatureArrays& a) {
         ASSERT_EQ(a.SpywareRegistryKeys.size(), 1u);
         EXPECT_EQ(a.SpywareRegistryKeys[0].KeyPath, "HKEY_CURRENT_USER\\Software\\Bad");
         ASSERT_EQ(a.SpywareRegistryValues.size(), 1u);
         EXPECT_EQ(a.SpywareRegistryValues[0].ValuePath, "HKEY_CURRENT_USER\\Software\\Start Page");
     }},
    {"LineEndsAndBlankLines", "[Wildcards]\rT,i,*.bad\n \t \r\nU,i,a?c.x\r\rV,i,z*",
     [](const SignatureArrays& a) {
         ASSERT_EQ(a.SpywareWildcards.size(), 3u);
         EXPECT_EQ(a.SpywareWildcards[0].Mask, "*.bad");
         EXPECT_EQ(a.SpywareWildcards[2].Mask, "z*");
     }},
    {"VirusAndCookieStrings", "[Virus]\nEICAR,44d88612fea8a8f36de82e1278abb02f\n[CookieStrings]\nT,i,track\n",
     [](const SignatureArrays& a) {
         ASSERT_EQ(a.VirusIDs.size(), 1u);
         EXPECT_EQ(a.VirusIDs[0].VirusName, "EICAR");
         EXPECT_EQ(a.checksumCount, 1u);
         ASSERT_EQ(a.SpywareCookieStrings.size(), 1u);
         EXPECT_EQ(a.SpywareCookieStrings[0].Text, "track");
     }},
};

INSTANTIATE_TEST_SUITE_P(Parser, ParserCases, testing::ValuesIn(parseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Blocks of whole lines read as the whole text does; the records outlive the parser
// and the arrays they came from, in any copy.
TEST(DatabaseParser, BlocksOfWholeLinesReadAsTheWholeText) {
    const std::string text = "T0,i,a.exe,\r\n[Registry]\r\nT1,i,HKEY_X\\k\\\r\r\n\n[Virus]\rV,0123\n"
                             "[Processes]\r\nT2,i,p.exe,4567\r\n[Description]\nT2,Adware,3,a, b,";
    SignatureArrays copy;
    {
        DatabaseTextParser parser;
        std::size_t start = 0;
        for (const std::size_t end : {std::size_t{13}, text.find("[Virus]"), text.find("[Description]"), text.size()}) {
            auto block = std::make_unique<char[]>(end - start);
            std::memcpy(block.get(), text.data() + start, end - start);
            parser.add(std::move(block), end - start);
            start = end;
        }
        const SignatureArrays parsed = parser.finish();
        copy = parsed;
    }
    EXPECT_EQ(copy.SpywareFiles.at(0).FileName, "a.exe");
    ASSERT_EQ(copy.SpywareRegistryKeys.size(), 1u);
    EXPECT_EQ(copy.SpywareRegistryKeys[0].KeyPath, "HKEY_X\\k");
    ASSERT_EQ(copy.VirusIDs.size(), 1u);
    EXPECT_EQ(copy.VirusIDs[0].Checksum, "0123");
    ASSERT_EQ(copy.SpywareMD5s.size(), 1u);
    EXPECT_EQ(copy.SpywareMD5s[0].ThreatName, "T2");
    ASSERT_EQ(copy.SpywareDescriptions.size(), 1u);
    EXPECT_EQ(copy.SpywareDescriptions[0].Description, "a, b");
    EXPECT_EQ(copy.checksumCount, 2u);
}

TEST(DatabaseLookup, FindsKeysWhateverTheirCaseAndPlace) {
    // Descriptions before and after the threats' other lines, keys with "_" (between
    // "Z" and "a") and mixed case: upper-cased byte order puts "_" after the letters.
    SignatureArrays arrays = parseDatabaseText(
        "[Description]\nzeta_Bar,Adware,3,z,\n"
        "[Files]\nzeta_Bar,i,Zeta_Bar.exe,\nAlpha,i,alpha.exe,\nMid,i,MIDDLE.DLL,\nzebra,i,zebra.exe,\n"
        "[Description]\nAlpha,Spyware,5,a,\nMid,Trojan,9,m,\nzebra,Dialer,1,d,\n");
    sortSignatureArrays(arrays);
    for (const char* name : {"ZETA_BAR.EXE", "zeta_bar.exe", "Alpha.EXE", "middle.dll", "ZEBRA.exe"})
        EXPECT_GE(findSignature(arrays.SpywareFiles, &TSpywareFile::FileName, name), 0) << name;
    EXPECT_EQ(findSignature(arrays.SpywareFiles, &TSpywareFile::FileName, "zeta.exe"), -1);
    for (const char* threat : {"ZETA_BAR", "alpha", "mid", "Zebra"}) {
        const int found = findSignature(arrays.SpywareDescriptions, &TSpywareDescription::ThreatName, threat);
        ASSERT_GE(found, 0) << threat;
        EXPECT_TRUE(equalIgnoringAsciiCase(arrays.SpywareDescriptions[static_cast<std::size_t>(found)].ThreatName, threat));
    }
}

// Keys shorter than the sort's eight-byte prefixes: a key that is a proper prefix of
// another, before, between and after a key with a higher first byte in file order.
TEST(DatabaseLookup, FindsShortKeysThatArePrefixesOfOthersInAnyFileOrder) {
    const std::vector<std::vector<const char*>> fileOrders = {
        {"ab", "z", "abc"}, {"abc", "z", "ab"}, {"z", "ab", "abc"}, {"ab", "abc", "z"}, {"z", "abc", "ab"},
        {"a", "ab", "z", "abc", "b"}, {"abcdefgh", "zz", "abcdefghi", "abcdefg"}};
    for (const auto& names : fileOrders) {
        std::string text, order;
        for (const char* name : names) {
            text += std::string("T,i,") + name + ",\n";
            order += std::string(" ") + name;
        }
        SignatureArrays arrays = parseDatabaseText(text);
        sortSignatureArrays(arrays);
        for (const char* name : names)
            EXPECT_GE(findSignature(arrays.SpywareFiles, &TSpywareFile::FileName, name), 0)
                << name << " in the file order" << order;
    }
}

TEST(DatabaseLookup, EverySortedArrayIsSearchedByItsKey) {
    SignatureArrays arrays = parseDatabaseText(
        "[Virus]\nV2,BBBB\nV1,aaaa\n[Folders]\nT,i,%WinDir%\\b\nT,i,%WinDir%\\A\n"
        "[RegistryDeep]\nT,i,beta\nT,i,Alpha\n[CookieNames]\nT,i,@b.txt\nT,i,@A.txt\n"
        "[Processes]\nT,i,b.exe,ffff\nT,i,A.EXE,EEEE\n");
    sortSignatureArrays(arrays);
    EXPECT_EQ(arrays.VirusIDs[0].VirusName, "V1");
    EXPECT_EQ(arrays.SpywareFolders[0].Path, "%WinDir%\\A");
    EXPECT_EQ(arrays.SpywareRegistryDeep[0].SearchText, "Alpha");
    EXPECT_EQ(arrays.SpywareCookieNames[0].CookieName, "@A.txt");
    EXPECT_EQ(arrays.SpywareProcesses[0].ProcessName, "A.EXE");
    EXPECT_EQ(arrays.SpywareMD5s[0].MD5, "EEEE");
    EXPECT_EQ(findSignature(arrays.VirusIDs, &TVirusID::Checksum, "BBBB"), 1);
    EXPECT_EQ(findSignature(arrays.SpywareMD5s, &TSpywareMD5::MD5, "ffff"), 1);
}

TEST(DatabaseLookup, ProbesLandOnOneOfEqualKeysAndCallBackEachStep) {
    SignatureArrays arrays = parseDatabaseText("T1,i,same.exe,\nT2,i,SAME.EXE,\nT3,i,other.exe,\n");
    sortSignatureArrays(arrays);
    int steps = 0;
    const int found = findSignature(arrays.SpywareFiles, &TSpywareFile::FileName, "Same.Exe", [&] { ++steps; });
    ASSERT_GE(found, 0);
    EXPECT_NE(arrays.SpywareFiles[static_cast<std::size_t>(found)].ThreatName, "T3");
    EXPECT_GE(steps, 1);
    EXPECT_EQ(findSignature(std::vector<TSpywareFile>{}, &TSpywareFile::FileName, "x"), -1);
}

TEST(DetailsCounts, CountEveryArrayAsThePageShowsIt) {
    const SignatureArrays arrays = parseDatabaseText(
        "[ActiveX]\nHKEY_LOCAL_MACHINE\\X\\{1}\n[Virus]\nV,0123\n[Files]\nT,i,a.exe,0123\nT,i,b.exe,\n"
        "[Folders]\nT,i,f\n[Registry]\nT,i,HKEY_CURRENT_USER\\K\n[RegistryValues]\nT,i,HKEY_CURRENT_USER\\K\\v\n[RegistryDeep]\nT,i,d\nT,i,e\n"
        "[Wildcards]\nT,i,*.x\n[CookieNames]\nT,i,c\n[CookieStrings]\nT,i,s\n[Processes]\nT,i,p.exe,4567\n"
        "[Description]\nT,Adware,3,x,\n");
    const DetailsCounts counts = countDetails(arrays, 4);
    EXPECT_EQ(counts.virusChecksums, 1u);
    EXPECT_EQ(counts.activeX, 1u);
    EXPECT_EQ(counts.files, 2u);
    EXPECT_EQ(counts.folders, 1u);
    EXPECT_EQ(counts.registryKeys, 3u);
    EXPECT_EQ(counts.registryValues, 1u);
    EXPECT_EQ(counts.wildcards, 1u);
    EXPECT_EQ(counts.cookieNames, 1u);
    EXPECT_EQ(counts.cookieStrings, 1u);
    EXPECT_EQ(counts.processes, 1u);
    EXPECT_EQ(counts.fileChecksums, 3u);
    EXPECT_EQ(counts.total, 13u + 4u); // no derived checksums, no descriptions, plus the virus names
}

} // namespace
