/*
 * Runs MatchRunningProcess on made-up paths against a small parsed database. The fixture's lambdas
 * stand in for reading checksums and expanding folders, so the paths need not exist. Process
 * signatures are tried first by file name, then file signatures by name and folder, and wildcards
 * last and only with reportAll. A signature that has the file's name but fails on checksum or
 * folder ends the lookup, which is why several cases pass reportAll and still expect nothing.
 */
#include "scanner/ProcessMatch.h"

#include <gtest/gtest.h>

#include "signatures/DatabaseParser.h"
#include "signatures/DatabaseSort.h"

namespace {

constexpr const char* goodSum = "0123456789abcdef0123456789abcdef";
constexpr const char* otherSum = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";

SignatureArrays testSignatures() {
    SignatureArrays signatures = parseDatabaseText(
        "[Processes]\r\n"
        "AnyCopy,info,anycopy.exe,\r\n"
        "Summed,info,summed.exe,0123456789abcdef0123456789abcdef\r\n"
        "[Files]\r\n"
        "FileThreat,info,%SystemDir%\\summed.exe,\r\n"
        "Dropper,info,%SystemDir%\\dropper.exe,\r\n"
        "[Wildcards]\r\n"
        "Dialer,info,dial*.exe\r\n");
    sortSignatureArrays(signatures);
    return signatures;
}

class ProcessMatchTest : public testing::Test {
protected:
    ProcessMatchTest() {
        // Reads the checksum member at the time of the call, so a test can change it between two
        // matches, and logs the path so a test can count the reads.
        checks.checksumOf = [this](const std::string& path) {
            checksumReads.push_back(path);
            return checksum;
        };
        checks.expandForFirstProfile = [](const std::string& folder) {
            return folder == "%SystemDir%" ? std::string("C:\\WINDOWS\\system") : folder;
        };
    }

    std::optional<Match> match(const std::string& path, bool reportAll = false) {
        return MatchRunningProcess({path, "1234"}, signatures, wildcards, reportAll, checks);
    }

    SignatureArrays signatures = testSignatures();
    // Built from signatures, so it must stay declared after it: members are initialised in
    // declaration order.
    FileMatcher wildcards{signatures};
    ProcessMatchChecks checks;
    std::string checksum = goodSum;
    std::vector<std::string> checksumReads;
};

TEST_F(ProcessMatchTest, AProcessSignatureWithoutChecksumMatchesByNameAlone) {
    const auto found = match("C:\\Temp\\AnyCopy.EXE");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->threat, "AnyCopy");
    EXPECT_EQ(found->text, "Process in memory [PID 1234]: C:\\Temp\\AnyCopy.EXE");
    EXPECT_EQ(found->kind, MatchKind::Process);
    EXPECT_EQ(found->ignoreList, IgnoreKind::Process);
    EXPECT_EQ(found->object, "C:\\Temp\\AnyCopy.EXE");
    // The signature has no checksum, so the file must not be read at all.
    EXPECT_TRUE(checksumReads.empty());
}

TEST_F(ProcessMatchTest, AWrongChecksumEndsTheLookupsForTheProcess) {
    checksum = otherSum;
    // summed.exe is also a file signature whose folder matches; it is never tried.
    EXPECT_FALSE(match("C:\\WINDOWS\\system\\summed.exe", true));
    EXPECT_EQ(checksumReads.size(), 1u);
    checksum = goodSum;
    const auto found = match("C:\\WINDOWS\\system\\summed.exe");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->threat, "Summed");
}

TEST_F(ProcessMatchTest, AFileSignatureNeedsTheFolderOfTheFirstProfile) {
    // The folder compares without regard to case, while the finding keeps the spelling of the
    // process path.
    const auto found = match("c:\\windows\\SYSTEM\\dropper.exe");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->threat, "Dropper");
    EXPECT_EQ(found->text, "Process in memory [PID 1234]: c:\\windows\\SYSTEM\\dropper.exe");
    // Another folder: the file signature decides, so no wildcard is tried either.
    EXPECT_FALSE(match("C:\\WINDOWS\\system32\\dropper.exe", true));
}

TEST_F(ProcessMatchTest, WildcardsOnlyWhenAllSuspiciousItemsAreReported) {
    EXPECT_FALSE(match("C:\\Apps\\dialer.exe"));
    const auto found = match("C:\\Apps\\dialer.exe", true);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->threat, "Dialer");
    // An empty path matches nothing, even with wildcards switched on.
    EXPECT_FALSE(match("", true));
}

} // namespace
