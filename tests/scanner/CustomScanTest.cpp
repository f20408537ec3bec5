// A custom scan of a planted folder: which files the walk reports, by which signature,
// and which it leaves out.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScanTestWindow.h"
#include "ScanTraces.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"

namespace {

const std::string namedContent = "named spyware file";
const std::string summedContent = "spyware known by its checksum";
const std::string infectedContent = "a file with a known virus checksum";
const std::string noteContent = "notes known by their checksum";
const std::string patternMarker = "VARNHOLT-SCAN-PATTERN";

std::string database() {
    return "[Files]\r\n"
           "Scan.Named,info,byname.exe," + scantest::md5Of(namedContent) + "\r\n"
           "Scan.Summed,info,%SystemDir%\\summed.exe," + scantest::md5Of(summedContent) + "\r\n"
           "Scan.Notes,info,other-notes.txt," + scantest::md5Of(noteContent) + "\r\n"
           "[Wildcards]\r\n"
           "Scan.Toolbar,info,toolbar?.dll\r\n"
           "[Virus]\r\n"
           "Scan.Virus.Sum," + scantest::md5Of(infectedContent) + "\r\n";
}

std::vector<std::string> patterns() { return {"Scan.Virus.Pattern=" + scantest::hexOf(patternMarker)}; }

class CustomScanTest : public testing::Test {
protected:
    CustomScanTest() : window(database(), patterns()) {
        const std::string folder = window.programFolder.withSlash();
        window.programFolder.write("planted\\byname.exe", namedContent);
        window.programFolder.write("planted\\renamed.bin", summedContent);
        window.programFolder.write("planted\\toolbar7.dll", "plain library");
        window.programFolder.write("planted\\sub\\infected.com", infectedContent);
        window.programFolder.write("planted\\sub\\patterned.exe", scantest::executableImageWith(patternMarker));
        window.programFolder.write("planted\\notes.txt", noteContent);
        window.programFolder.write("Quarantine\\set\\byname.exe", namedContent);
        window.programFolder.write("Quarantine\\renamed.bin", summedContent);
        planted = folder + "planted\\";
    }

    void scan(const std::string& folder) { messages = window.scanFolder(folder); }

    // "threat: finding" for every finding, sorted.
    std::vector<std::string> findings() const {
        std::vector<std::string> texts;
        std::string threat;
        for (const auto& row : testsupport::treeRows(window.reportTree())) {
            if (row.level == 0)
                threat = row.text;
            else
                texts.push_back(threat + ": " + row.text);
        }
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    ScanTestWindow window;
    std::string planted;
    std::vector<std::string> messages;
};

TEST_F(CustomScanTest, ReportsFilesByNameChecksumAndVirusButNotTheQuarantine) {
    window.chkEnableVirusScanner.setChecked(true);
    window.chkDeepScanReg.setChecked(false);
    scan(window.programFolder.path().string());
    EXPECT_EQ(findings(), (std::vector<std::string>{
                              "Scan.Named: File: " + planted + "byname.exe",
                              "Scan.Notes: File: " + planted + "notes.txt",
                              "Scan.Summed: File: " + planted + "renamed.bin",
                              "Virus: File: \"" + planted + "sub\\infected.com\" is infected with the virus Scan.Virus.Sum",
                              "Virus: File: \"" + planted + "sub\\patterned.exe\" is infected with the virus "
                              "Scan.Virus.Pattern",
                          }));
    EXPECT_EQ(window.counter("lblFI"), 5);
    EXPECT_EQ(window.counter("lblNO"), 5);
    EXPECT_EQ(window.counter("lblPI"), 0);
    EXPECT_EQ(window.counter("lblRP"), 0);
    EXPECT_TRUE(messages.empty());
    // The folder is forgotten once its walk starts.
    EXPECT_EQ(testsupport::windowText(window.control("edtScanFolder")), "");
}

TEST_F(CustomScanTest, WildcardsOnlyWhenAllSuspiciousItemsAreReported) {
    window.chkDeepScanReg.setChecked(false);
    window.chkFullReport.setChecked(true);
    scan(planted);
    const auto found = findings();
    EXPECT_NE(std::find(found.begin(), found.end(), "Scan.Toolbar: File: " + planted + "toolbar7.dll"), found.end());
    // Viruses stay unreported with the virus scanner off.
    for (const std::string& finding : found)
        EXPECT_EQ(finding.find("Virus:"), std::string::npos) << finding;
}

TEST_F(CustomScanTest, SkippingNonExecutablesStillCountsThemAsScanned) {
    window.chkDeepScanReg.setChecked(false);
    window.chkSkipNonEXE.setChecked(true);
    scan(planted);
    const auto found = findings();
    EXPECT_EQ(std::count_if(found.begin(), found.end(),
                            [](const std::string& text) { return text.find("notes.txt") != std::string::npos; }),
              0);
    EXPECT_EQ(std::count_if(found.begin(), found.end(),
                            [](const std::string& text) { return text.find("renamed.bin") != std::string::npos; }),
              0);
    EXPECT_NE(std::find(found.begin(), found.end(), "Scan.Named: File: " + planted + "byname.exe"), found.end());
    // Six planted files walked, the registry subkeys tested after them.
    EXPECT_GE(window.counter("lblOS"), 6);
}

TEST_F(CustomScanTest, ASystemFileIsReportedByChecksumButNotByName) {
    window.chkDeepScanReg.setChecked(false);
    const std::string system = window.programFolder.write("system\\byname.exe", namedContent);
    const std::string renamed = window.programFolder.write("system\\copy-of-summed.exe", summedContent);
    const std::string namedLikeSummed = window.programFolder.write("system\\summed.exe", summedContent);
    for (const std::string& path : {system, renamed, namedLikeSummed})
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_SYSTEM);
    scan(window.programFolder.withSlash() + "system");
    // summed.exe is named by a file signature: the name decides, and a system file is
    // never reported by name, even with the right checksum.
    EXPECT_EQ(findings(), std::vector<std::string>{"Scan.Summed: File: " + renamed});
    for (const std::string& path : {system, renamed, namedLikeSummed})
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace
