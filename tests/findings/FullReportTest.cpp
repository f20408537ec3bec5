#include "findings/FullReport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

FullReportSources sourcesWith(std::set<std::string> existingFiles, int* pauses = nullptr) {
    FullReportSources sources;
    sources.dateTime = "21.12.2026 08:40:40";
    sources.formatCount = [](std::size_t count) { return count >= 1000 ? "1,000+" : std::to_string(count); };
    sources.isExistingFile = [files = std::move(existingFiles)](const std::string& path) { return files.count(path) > 0; };
    sources.versionInfoBlock = [](const std::string& path) { return "V1: \t" + path + "\r\nV2: \tx\r\n"; };
    sources.betweenItems = [pauses] {
        if (pauses)
            ++*pauses;
    };
    return sources;
}

TEST(FullReport, NumbersEveryFindingAndCountsThem) {
    const std::vector<ReportThreat> threats = {
        {"Bad (2 traces)", {"File: C:\\bad.exe", "Folder: C:\\Bad"}},
        {"Virus (1 trace)", {"File: \"C:\\x.exe\" is infected with the virus W32.X"}},
        {"Worse (4 traces)",
         {"Process in memory [PID 12]: C:\\worse.exe", "Registry key: HKEY_LOCAL_MACHINE\\Software\\Worse",
          "Registry value: \"W\"; Location: \"HKEY_CURRENT_USER\\Run\"", "Cookie: C:\\Cookies\\ann@worse.txt"}},
    };
    int pauses = 0;
    const std::vector<std::string> expected = {
        "-=- Varnholt version 3.0 -=-",
        "-=- Full Scanning Report -=-",
        "-=- 21.12.2026 08:40:40 -=-",
        "",
        "Total items found: 7",
        "",
        "[*** Item 1 ***]",
        "Spyware name: \tBad (2 traces)",
        "File name: \tC:\\bad.exe",
        "V1: \tC:\\bad.exe",
        "V2: \tx",
        "",
        "",
        "[*** Item 2 ***]",
        "",
        "[*** Item 3 ***]",
        "Spyware name: \tVirus (1 trace)",
        "File name: \tC:\\x.exe",
        "V1: \tC:\\x.exe",
        "V2: \tx",
        "",
        "",
        "[*** Item 4 ***]",
        "Spyware name: \tWorse (4 traces)",
        "Process: \tC:\\worse.exe",
        "V1: \tC:\\worse.exe",
        "V2: \tx",
        "",
        "",
        "[*** Item 5 ***]",
        "Spyware name: \tWorse (4 traces)",
        "Registry key: \tHKEY_LOCAL_MACHINE\\Software\\Worse",
        "",
        "[*** Item 6 ***]",
        "Spyware name: \tWorse (4 traces)",
        "Registry value: \t\"W\"; Location: \"HKEY_CURRENT_USER\\Run\"",
        "",
        "[*** Item 7 ***]",
    };
    EXPECT_EQ(fullReportLines(threats, sourcesWith({"C:\\bad.exe", "C:\\x.exe"}, &pauses)), expected);
    EXPECT_EQ(pauses, 7);
}

TEST(FullReport, AVanishedFileGetsOnlyItsHeader) {
    const auto lines = fullReportLines({{"Bad (1 trace)", {"File: C:\\gone.exe"}}}, sourcesWith({}));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[4], "Total items found: 1");
    EXPECT_EQ(lines.back(), "[*** Item 1 ***]");
}

TEST(FullReport, UsesTheFormattedTotal) {
    ReportThreat many{"Many (1000 traces)", std::vector<std::string>(1000, "Folder: C:\\x")};
    const auto lines = fullReportLines({many}, sourcesWith({}));
    EXPECT_EQ(lines[4], "Total items found: 1,000+");
    EXPECT_EQ(lines.back(), "[*** Item 1000 ***]");
}

TEST(VersionInfoBlock, HasTwelveLabelledLinesInItsOrder) {
    const std::map<std::string, std::string> values = {{"ProductName", "Varnholt"}, {"Comments", "c"}};
    const std::string block = versionInfoBlockText([&](const std::string& name) {
        const auto found = values.find(name);
        return found == values.end() ? std::string() : found->second;
    });
    EXPECT_EQ(block,
              "Product Name: \tVarnholt\r\n"
              "Product Version: \tNot defined\r\n"
              "File Version: \tNot defined\r\n"
              "File Description: \tNot defined\r\n"
              "Private Build: \tNot defined\r\n"
              "Special Build: \tNot defined\r\n"
              "Company Name: \tNot defined\r\n"
              "Internal Name: \tNot defined\r\n"
              "Original FileName: \tNot defined\r\n"
              "Legal Copyright: \tNot defined\r\n"
              "Legal Trademarks: \tNot defined\r\n"
              "Comments: \tc\r\n");
}

} // namespace
