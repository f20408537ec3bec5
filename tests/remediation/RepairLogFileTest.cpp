#include "remediation/Repair/RepairLogFile.h"

#include <gtest/gtest.h>

namespace {

TEST(RepairLogFile, TextFilesKeepTheirNameOthersGetTheExtension) {
    struct Case {
        const char* chosen;
        const char* saved;
    };
    const Case cases[] = {
        {"C:\\logs\\repair.txt", "C:\\logs\\repair.txt"},
        {"C:\\logs\\REPAIR.TXT", "C:\\logs\\REPAIR.TXT"},
        {"C:\\logs\\repair", "C:\\logs\\repair.txt"},
        {"C:\\logs\\repair.log", "C:\\logs\\repair.log.txt"},
        {"C:\\logs\\repair.txt.bak", "C:\\logs\\repair.txt.bak.txt"},
        {"C:\\my.logs\\repair", "C:\\my.logs\\repair.txt"},
        {"C:repair", "C:repair.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withTextExtension(c.chosen), c.saved) << c.chosen;
}

TEST(RepairLogFile, EveryLineEndsWithALineBreak) {
    EXPECT_EQ(logFileText({"[*** a ***]", "", "Completed."}), "[*** a ***]\r\n\r\nCompleted.\r\n");
    EXPECT_EQ(logFileText({}), "");
}

} // namespace
