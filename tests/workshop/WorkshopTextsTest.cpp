/*
 * Pins down the plain text functions of the workshop: report, questions, line splitting,
 * explanations, process lines, hosts lines, reboot messages and the service command. Each test
 * passes literal input and compares the result, mostly the whole string, so a changed space or
 * line break fails it. No registry, window or real folder takes part; where a function must ask
 * whether a folder exists, the test hands in the answer.
 */
#include <gtest/gtest.h>

#include "components/TextLines.h"
#include "workshop/ConfigurationTexts.h"
#include "workshop/Explanations.h"
#include "workshop/HostsLines.h"
#include "workshop/ProcessLines.h"
#include "workshop/WorkshopTexts.h"

namespace {

TEST(WorkshopReport, StartsWithDateAndEmptyLineEvenWhenEmpty) {
    // With nullopt for the processes their whole section is left out, while the date line and the
    // blank line stay.
    EXPECT_EQ(workshopReportText("1/2/2005 10:00:00", {}, std::nullopt), "Report generated on 1/2/2005 10:00:00\r\n\r\n");
    EXPECT_EQ(workshopReportText("d", {"a", "b"}, std::vector<std::string>{"p [PID: 1]"}),
              "Report generated on d\r\n\r\na\r\nb\r\n\r\nList of running processes:\r\np [PID: 1]\r\n");
}

TEST(WorkshopTexts, RepairQuestions) {
    EXPECT_EQ(repairCountQuestion(2), "Are you sure you want to proceed with the repair and repair 2 item(s)? "
                                      "It is recommended that only advanced users perform repairs.");
    EXPECT_EQ(repairLineQuestion("WIN.INI,Run = x"),
              "Are you sure you want to attempt repair of this item: \"WIN.INI,Run = x\" ?");
}

TEST(TextLines, SplitAtEveryLineBreakKind) {
    using Lines = std::vector<std::string>;
    // Empty text has no lines at all, not one empty line.
    EXPECT_EQ(splitLines(""), Lines{});
    EXPECT_EQ(splitLines("a\r\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(splitLines("a\nb"), (Lines{"a", "b"}));
    // Each lone \r or \n ends a line, but \r\n above counts as one break. Here "a" ends at the
    // first \r, the second \r ends an empty line, "b" ends at \n, and the last \n ends another
    // empty line. A break at the very end opens no further line.
    EXPECT_EQ(splitLines("a\r\rb\n\n"), (Lines{"a", "", "b", ""}));
    // Joining puts \r\n after every line, the last one too, so the empty second line shows as a
    // second \r\n.
    EXPECT_EQ(joinedLines({"a", ""}), "a\r\n\r\n");
}

TEST(Explanations, EndWithTheirActionAfterABlankLine) {
    // Only the blank line and the action after it are fixed here; the wording before them may
    // change freely.
    EXPECT_NE(explanationText(Explanation::CreatedValue).find("\r\n\r\n(Action taken: Registry value is deleted.)"),
              std::string::npos);
    const std::string& early = explanationText(Explanation::EarlyLoadedDlls);
    EXPECT_NE(early.find("\r\n\r\n(Action taken for AppInit_DLLs: Registry value is cleared, but not deleted.)\r\n"
                         "(Action taken for Winlogon Notify: Registry key is deleted.)"),
              std::string::npos);
    // Downloaded program files and protocols have no action.
    EXPECT_EQ(explanationText(Explanation::Protocols).find("\r\n"), std::string::npos);
    EXPECT_EQ(explanationText(Explanation::DownloadedProgramFiles).find("Action"), std::string::npos);
}

TEST(ProcessLines, FolderThatIsNoFolderShowsTheSystemFolder) {
    const auto exists = [](const std::string& folder) { return folder == "C:\\Tools\\"; };
    EXPECT_EQ(processLine("C:\\Tools\\", "a.exe", 1234, "C:\\WINDOWS\\system32\\", exists), "C:\\Tools\\a.exe [PID: 1234]");
    // The folder is not found, so the system folder takes its place and the file name is kept. An
    // empty folder, as in the module line below, is treated alike.
    EXPECT_EQ(processLine("\\SystemRoot\\System32\\", "smss.exe", 8, "C:\\WINDOWS\\system32\\", exists),
              "C:\\WINDOWS\\system32\\smss.exe [PID: 8]");
    EXPECT_EQ(moduleLine("", "k.dll", "S\\", exists), "S\\k.dll");
}

TEST(ProcessLines, IdentifierAndFileOfALine) {
    EXPECT_EQ(processIdOfLine("C:\\a b\\x.exe [PID: 1234]"), 1234ul);
    // Zero is a real identifier and must stay distinct from nullopt, which means that the line has
    // none.
    EXPECT_EQ(processIdOfLine("System [PID: 0]"), 0ul);
    EXPECT_EQ(processIdOfLine("no identifier"), std::nullopt);
    EXPECT_EQ(processIdOfLine("x [PID: ]"), std::nullopt);
    EXPECT_EQ(processFileOfLine("C:\\a b\\x.exe [PID: 1234]"), "C:\\a b\\x.exe");
    EXPECT_EQ(processFileForVersion("C:\\a b\\x.exe [PID: 1234]"), "C:\\a b\\x.exe");
    EXPECT_EQ(processVersionLine("x [PID: 1]", "", "Maker"), "x [PID: 1] [ Version: unavailable ] [ Company: Maker ]");
}

TEST(HostsLines, ToggleEachLineOnItsOwn) {
    EXPECT_EQ(toggledHostsLine("127.0.0.1 localhost"), "#127.0.0.1 localhost");
    EXPECT_EQ(toggledHostsLine("#127.0.0.1 ads.example"), "127.0.0.1 ads.example");
    // One toggle removes one # only.
    EXPECT_EQ(toggledHostsLine("##comment"), "#comment");
    EXPECT_EQ(toggledHostsLine(""), "#");
    // Only the first character decides: a space stands before the #, so the line counts as active
    // and gets a # in front.
    EXPECT_EQ(toggledHostsLine(" #indented"), "# #indented");
}

TEST(HostsLines, PathByFamilyAndDeletion) {
    EXPECT_EQ(hostsFilePath(true, "C:\\WINDOWS\\system32\\", "C:\\WINDOWS\\"), "C:\\WINDOWS\\system32\\Drivers\\etc\\hosts");
    // With false the Windows folder is used and the system folder argument has no influence.
    EXPECT_EQ(hostsFilePath(false, "C:\\WINDOWS\\SYSTEM\\", "C:\\WINDOWS\\"), "C:\\WINDOWS\\hosts");
    EXPECT_EQ(withoutSelected({"a", "b", "c"}, {false, true, false}), (std::vector<std::string>{"a", "c"}));
    // A selection shorter than the list leaves the lines it does not cover in place.
    EXPECT_EQ(withoutSelected({"a", "b"}, {}), (std::vector<std::string>{"a", "b"}));
}

TEST(ConfigurationTexts, RebootFileNameAndMessages) {
    EXPECT_EQ(fileNameForReboot("\"C:\\a b.exe\""), "C:\\a b.exe");
    EXPECT_EQ(fileNameForReboot("C:\\a.exe"), "C:\\a.exe");
    EXPECT_EQ(fileNameForReboot("\""), "");
    EXPECT_EQ(rebootDeleteScheduledText("C:\\a.exe"), "File \"C:\\a.exe\" has been set to be deleted on next Windows reboot.");
    EXPECT_EQ(rebootDeleteMissingText("C:\\a.exe"), "File \"C:\\a.exe\" does not exist!");
    EXPECT_EQ(rebootDeleteFailedText("C:\\a.exe"),
              "File \"C:\\a.exe\" could not be set to be deleted on next Windows reboot.");
}

TEST(ConfigurationTexts, ServiceNameIsOneArgument) {
    EXPECT_EQ(deleteServiceCommand("Evil Service"), "sc delete \"Evil Service\"");
    EXPECT_EQ(deleteServiceCommand("a\"b"), "sc delete \"a\\\"b\"");
    // The quote gets a backslash, while the backslash in c:\* stays single because no quote
    // follows it.
    EXPECT_EQ(deleteServiceCommand("x\" & del c:\\*"), "sc delete \"x\\\" & del c:\\*\"");
    // A backslash at the end is doubled, or it would escape the closing quote.
    EXPECT_EQ(deleteServiceCommand("ends\\"), "sc delete \"ends\\\\\"");
    // The backslash before the quote becomes two and the quote adds its own, which makes three
    // backslashes and the quote.
    EXPECT_EQ(deleteServiceCommand("a\\\"b"), "sc delete \"a\\\\\\\"b\"");
    EXPECT_EQ(deleteServiceCommand(""), "sc delete \"\"");
}

} // namespace
