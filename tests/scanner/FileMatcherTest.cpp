#include "scanner/FileMatcher.h"

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "signatures/DatabaseParser.h"
#include "signatures/DatabaseSort.h"

namespace {

constexpr const char* badSum = "0123456789abcdef0123456789abcdef";
constexpr const char* otherSum = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
constexpr const char* virusSum = "fedcba9876543210fedcba9876543210";
constexpr const char* emptySum = "d41d8cd98f00b204e9800998ecf8427e";
constexpr const char* plainSum = "11111111111111111111111111111111";

SignatureArrays testSignatures() {
    SignatureArrays arrays = parseDatabaseText(
        "[Files]\r\n"
        "BadFile,info,%SystemDir%\\bad.exe,0123456789ABCDEF0123456789ABCDEF\r\n"
        "NoSum,info,nosum.exe,\r\n"
        "Other,info,other.exe,aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n"
        "[CookieNames]\r\n"
        "Tracker,info,@tracker.txt\r\n"
        "[Wildcards]\r\n"
        "Broken,info,t**\r\n"
        "Toolbar,info,toolbar*.dll\r\n"
        "AnyDll,info,*.dll\r\n"
        "[Virus]\r\n"
        "Win32.Test,fedcba9876543210fedcba9876543210\r\n"
        "Empty.Virus,d41d8cd98f00b204e9800998ecf8427e\r\n");
    sortSignatureArrays(arrays);
    return arrays;
}

class FakeChecks : public FileMatchChecks {
public:
    bool isForeignFile(const std::string& path) override { return microsoftFiles.count(path) == 0; }
    bool isNamedByFinding(const std::string& upperPath) override { return namedByFindings.count(upperPath) != 0; }
    std::optional<std::string> virusPatternHit(const std::string& path) override {
        patternChecks.push_back(path);
        const auto hit = patternHits.find(path);
        return hit == patternHits.end() ? std::nullopt : std::optional<std::string>(hit->second);
    }
    void processMessages() override {}

    std::set<std::string> microsoftFiles, namedByFindings;
    std::map<std::string, std::string> patternHits;
    std::vector<std::string> patternChecks;
};

struct ChainCase {
    const char* description;
    const char* path;
    const char* checksum;
    bool reportAll;
    bool virusScanner;
    const char* expectedThreat;  // nullptr: no match
    const char* expectedText;
};

class FileChainTest : public testing::TestWithParam<ChainCase> {
protected:
    SignatureArrays signatures = testSignatures();
    FileMatcher matcher{signatures};
    FakeChecks checks;
};

TEST_P(FileChainTest, FirstFoundSignatureDecides) {
    const ChainCase& c = GetParam();
    checks.patternHits["C:\\scan\\patterned.exe"] = "Pattern.Virus";
    checks.patternHits["C:\\scan\\toolbar1.dll"] = "Pattern.Virus";
    checks.patternHits["C:\\scan\\nosum.exe"] = "Pattern.Virus";
    const auto match = matcher.match(c.path, c.checksum, {c.reportAll, c.virusScanner}, checks);
    if (!c.expectedThreat) {
        EXPECT_FALSE(match) << c.description << ": " << (match ? match->text : "");
        return;
    }
    ASSERT_TRUE(match) << c.description;
    EXPECT_EQ(match->threat, c.expectedThreat) << c.description;
    EXPECT_EQ(match->text, c.expectedText) << c.description;
    EXPECT_EQ(match->kind, MatchKind::File);
    EXPECT_EQ(match->ignoreList, IgnoreKind::File);
    EXPECT_EQ(match->object, c.path);
}

INSTANTIATE_TEST_SUITE_P(Chain, FileChainTest, testing::Values(
    ChainCase{"name and checksum", "C:\\scan\\BAD.EXE", badSum, false, true, "BadFile", "File: C:\\scan\\BAD.EXE"},
    // A name match ends the chain even unconfirmed: the checksum of another threat
    // and a virus checksum are never looked at.
    ChainCase{"name without its checksum", "C:\\scan\\bad.exe", otherSum, false, true, nullptr, nullptr},
    ChainCase{"name, virus checksum", "C:\\scan\\bad.exe", virusSum, false, true, nullptr, nullptr},
    ChainCase{"name without checksum, all suspicious", "C:\\scan\\bad.exe", otherSum, true, true, "BadFile",
              "File: C:\\scan\\bad.exe"},
    ChainCase{"name of a record without checksum", "C:\\scan\\nosum.exe", plainSum, false, true, nullptr, nullptr},
    ChainCase{"name of a record without checksum, all suspicious", "C:\\scan\\nosum.exe", plainSum, true, true,
              "NoSum", "File: C:\\scan\\nosum.exe"},
    ChainCase{"cookie key", "C:\\Cookies\\user@tracker[2].txt", plainSum, false, true, "Tracker",
              "Cookie: C:\\Cookies\\user@tracker[2].txt"},
    ChainCase{"checksum alone", "C:\\scan\\renamed.bin", otherSum, false, true, "Other", "File: C:\\scan\\renamed.bin"},
    ChainCase{"checksum before wildcard", "C:\\scan\\toolbar1.dll", otherSum, true, true, "Other",
              "File: C:\\scan\\toolbar1.dll"},
    ChainCase{"wildcard, first in database order", "C:\\scan\\toolbar1.dll", plainSum, true, true, "Toolbar",
              "File: C:\\scan\\toolbar1.dll"},
    // The malformed mask "t**" comes first and would reach its bad star for this name.
    ChainCase{"malformed mask skipped", "C:\\scan\\tiny.dll", plainSum, true, false, "AnyDll",
              "File: C:\\scan\\tiny.dll"},
    ChainCase{"wildcard needs all suspicious", "C:\\scan\\toolbar1.dll", plainSum, false, false, nullptr, nullptr},
    ChainCase{"wildcard before virus pattern", "C:\\scan\\toolbar1.dll", plainSum, true, true, "Toolbar",
              "File: C:\\scan\\toolbar1.dll"},
    ChainCase{"virus checksum", "C:\\scan\\infected.exe", virusSum, false, true, "Virus",
              "File: \"C:\\scan\\infected.exe\" is infected with the virus Win32.Test"},
    ChainCase{"virus checksum needs the scanner", "C:\\scan\\infected.exe", virusSum, false, false, nullptr, nullptr},
    ChainCase{"virus pattern", "C:\\scan\\patterned.exe", plainSum, false, true, "Virus",
              "File: \"C:\\scan\\patterned.exe\" is infected with the virus Pattern.Virus"},
    // Unreadable and empty files give the digest of no data, which is no signature
    // even where the database lists it.
    ChainCase{"digest of no data", "C:\\scan\\empty.exe", emptySum, true, true, nullptr, nullptr},
    ChainCase{"failed checksum", "C:\\scan\\locked.exe", "", false, true, nullptr, nullptr}));

TEST_F(FileChainTest, AFileAlreadyNamedByAFindingIsNotReportedAgain) {
    checks.namedByFindings.insert("C:\\SCAN\\BAD.EXE");
    EXPECT_FALSE(matcher.match("C:\\scan\\bad.exe", badSum, {true, true}, checks));
    EXPECT_TRUE(checks.patternChecks.empty());
}

TEST_F(FileChainTest, AMicrosoftFileIsSkippedByNameButReportedByChecksum) {
    checks.microsoftFiles = {"C:\\scan\\bad.exe", "C:\\scan\\renamed.exe"};
    EXPECT_FALSE(matcher.match("C:\\scan\\bad.exe", badSum, {false, true}, checks));
    const auto byChecksum = matcher.match("C:\\scan\\renamed.exe", badSum, {false, true}, checks);
    ASSERT_TRUE(byChecksum);
    EXPECT_EQ(byChecksum->threat, "BadFile");
}

TEST_F(FileChainTest, ThePatternCheckRunsOnlyWhenNothingElseWasFound) {
    matcher.match("C:\\scan\\bad.exe", otherSum, {false, true}, checks);
    matcher.match("C:\\scan\\renamed.bin", otherSum, {false, true}, checks);
    matcher.match("C:\\scan\\infected.exe", virusSum, {false, true}, checks);
    matcher.match("C:\\scan\\plain.exe", plainSum, {false, false}, checks);
    EXPECT_TRUE(checks.patternChecks.empty());
    matcher.match("C:\\scan\\plain.exe", plainSum, {false, true}, checks);
    EXPECT_EQ(checks.patternChecks, std::vector<std::string>{"C:\\scan\\plain.exe"});
}

TEST(WalkFiltersTest, QuarantineAndNonExecutablesAreLeftOut) {
    const std::string programFolder = "C:\\Program Files\\Varnholt\\";
    const struct {
        const char* path;
        bool skipNonExecutables;
        bool leftOut;
    } cases[] = {
        {"C:\\Program Files\\Varnholt\\Quarantine\\x.exe", false, true},
        {"C:\\PROGRAM FILES\\varnholt\\quarantine\\set1\\deep\\x.exe", false, true},
        {"C:\\Program Files\\Varnholt\\Quarantined.exe", false, false},
        {"C:\\Program Files\\Varnholt\\QuarantineOld\\x.exe", false, false},
        {"C:\\data\\notes.txt", false, false},
        {"C:\\data\\notes.txt", true, true},
        {"C:\\data\\README", true, true},
        {"C:\\data\\report.doc", true, false},
        {"C:\\data\\book.xls", true, false},
        {"C:\\data\\tool.exe", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOutsideWalkMatching(c.path, c.skipNonExecutables, programFolder), c.leftOut) << c.path;
}

} // namespace
