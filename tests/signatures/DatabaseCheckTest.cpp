/*
 * Tests the checkers that report malformed lines in database text and in virus pattern text. Each
 * test feeds one text with good and bad lines mixed and compares the complete list of reported
 * line numbers, so a missed line, a false alarm or a second report for the same line fails. The
 * numbers start at 1 and include headers and blank lines, so adding a line in the middle shifts
 * all the later ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "signatures/DatabaseCheck.h"

namespace {

// Reduces the problems to their line numbers in the order reported, which leaves any other content
// of a problem untested.
std::vector<std::size_t> problemLines(const std::vector<DatabaseProblem>& problems) {
    std::vector<std::size_t> lines;
    for (const DatabaseProblem& problem : problems)
        lines.push_back(problem.line);
    return lines;
}

TEST(DatabaseCheck, ListsEveryMalformedDatabaseLineWithItsNumber) {
    const std::string text =
        "T,i,short.exe\n"                                                    // 1: three columns in [Files]
        "T,i,ok.exe,\n"                                                      // 2
        "T,i,bad.exe,0123\n"                                                 // 3: not 32 digits
        "T,i,two.exe,44d88612fea8a8f36de82e1278abb02f;7c490c6074c1adec7bc5c15b6182b9e4\n" // 4: a list is fine
        "\n"                                                                 // 5
        "[Virus]\n"                                                          // 6
        "V,44d88612fea8a8f36de82e1278abb02f;7c490c6074c1adec7bc5c15b6182b9e4\n" // 7: looked up whole
        "V,44d88612fea8a8f36de82e1278abb02g\n"                               // 8: not hexadecimal
        "[Wildcards]\n"                                                      // 9
        "T,i,a**\n"                                                          // 10
        "T,i,*?.exe\n"                                                       // 11
        "T,i,*.exe*\n"                                                       // 12
        "[Processes]\n"                                                      // 13
        "P,i,p.exe\n"                                                        // 14
        "[Description]\n"                                                    // 15
        "T,Adware,3,Text,\n"                                                 // 16
        "T,Adware,3\n"                                                       // 17
        "T,Adware,3,Text without the closing comma\n"                        // 18
        "T,Adware\n"                                                         // 19
        "[Registry]\n"                                                       // 20
        "T,i,HKEY_LOCAL_MACHINE\\\\\n"                                          // 21: the root alone
        "T,i,HKEY_LOCAL_MACHINE\\Software\\Bad\n"                                // 22
        "[RegistryValues]\n"                                                 // 23
        "T,i,HKEY_CURRENT_USER\\Start Page,x\n"                              // 24: a value of the root
        "T,i,HKEY_CURRENT_USER\\Software\\Start Page,x\n";                   // 25
    EXPECT_EQ(problemLines(checkDatabaseText(text)),
              (std::vector<std::size_t>{1, 3, 7, 8, 10, 11, 14, 18, 19, 21, 24}));
}

TEST(DatabaseCheck, ListsEveryMalformedPatternLine) {
    // Only the first line is well formed. The last one consists of plain digits in an even number,
    // so its length of 1000 is all that can be held against it.
    const std::string text =
        "Good=4D5A?*50450000\r\n" // 1
        "=4D5A\r\n"               // 2: no name
        "Open=4D%3\r\n"           // 3
        "Count=4D%a%5A\r\n"       // 4
        "Tail=4D5A*\r\n"          // 5
        "Empty=\r\n"              // 6
        "Lower=4d5a\r\n"          // 7: lower-case letters stand for 0
        "Long=" + std::string(1000, '0') + "\r\n"; // 8
    EXPECT_EQ(problemLines(checkVirusPatternText(text)), (std::vector<std::size_t>{2, 3, 4, 5, 6, 7, 8}));
}

} // namespace
