#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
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

TEST(DatabaseParser, ReportsEveryLineBeforeReadingIt) {
    std::vector<std::size_t> seen;
    parseDatabaseText("[Files]\n\nT,i,a.exe,\n", [&](std::size_t index, std::size_t count) {
        EXPECT_EQ(count, 3u);
        seen.push_back(index);
    });
    EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1, 2}));
}

// A text in blocks that cut lines, CR LF pairs and headers anywhere reads as the
// whole text does, from a stream too.
TEST(DatabaseParser, BlocksEndingAnywhereReadAsTheWholeText) {
    const std::string text = "T0,i,a.exe,\r\n[Registry]\r\nT1,i,HKEY_X\\k\\\r\r\n\n[Virus]\rV,0123\n"
                             "[Processes]\r\nT2,i,p.exe,4567\r\n[Description]\nT2,Adware,3,a, b,";
    const SignatureArrays whole = parseDatabaseText(text);
    ASSERT_EQ(whole.SpywareRegistryKeys.size(), 1u);
    ASSERT_EQ(whole.SpywareDescriptions.size(), 1u);
    auto same = [&](const SignatureArrays& parsed, const std::string& how) {
        EXPECT_EQ(parsed.SpywareFiles.size(), 1u) << how;
        ASSERT_EQ(parsed.SpywareRegistryKeys.size(), 1u) << how;
        EXPECT_EQ(parsed.SpywareRegistryKeys[0].KeyPath, "HKEY_X\\k") << how;
        ASSERT_EQ(parsed.VirusIDs.size(), 1u) << how;
        EXPECT_EQ(parsed.VirusIDs[0].Checksum, "0123") << how;
        ASSERT_EQ(parsed.SpywareMD5s.size(), 1u) << how;
        ASSERT_EQ(parsed.SpywareDescriptions.size(), 1u) << how;
        EXPECT_EQ(parsed.SpywareDescriptions[0].Description, "a, b") << how;
        EXPECT_EQ(parsed.checksumCount, whole.checksumCount) << how;
    };
    same(whole, "whole");
    for (std::size_t size = 1; size <= text.size(); ++size) {
        std::size_t lines = 0;
        DatabaseTextParser parser([&](std::size_t, std::size_t count) { lines = count; });
        for (std::size_t at = 0; at < text.size(); at += size)
            parser.count(std::string_view(text).substr(at, size));
        for (std::size_t at = 0; at < text.size(); at += size)
            parser.fill(std::string_view(text).substr(at, size));
        same(parser.finish(), "blocks of " + std::to_string(size));
        EXPECT_EQ(lines, 11u) << size;
    }
    std::istringstream stream(text);
    const std::optional<SignatureArrays> streamed = parseDatabaseStream(stream);
    ASSERT_TRUE(streamed.has_value());
    same(*streamed, "stream");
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
