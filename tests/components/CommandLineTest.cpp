// Switches as both programs read them.
#include "components/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ASwitchIsANameAndAnOptionalValueAfterTheFirstColon) {
    const struct {
        const char* argument;
        std::optional<CommandSwitch> expected;
    } cases[] = {
        {"/quiet", CommandSwitch{"QUIET", std::nullopt}},
        {"/Report:C:\\Reports\\a:b.txt", CommandSwitch{"REPORT", "C:\\Reports\\a:b.txt"}},
        {"/json:", CommandSwitch{"JSON", ""}},
        {"/?", CommandSwitch{"?", std::nullopt}},
        {"/", std::nullopt},
        {"quiet", std::nullopt},
        {"-quiet", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto read = CommandLine::switchOf(c.argument);
        ASSERT_EQ(read.has_value(), c.expected.has_value()) << c.argument;
        if (read) {
            EXPECT_EQ(read->name, c.expected->name) << c.argument;
            EXPECT_EQ(read->value, c.expected->value) << c.argument;
        }
    }
}

TEST(CommandLine, HasSwitchWantsTheWholeArgumentInAnyCase) {
    const CommandLine line = CommandLine::parse("LiveUpdate.exe /AutoDownload \"/x y\"");
    EXPECT_TRUE(line.hasSwitch("/autodownload"));
    EXPECT_TRUE(line.hasSwitch("/x y"));
    EXPECT_FALSE(line.hasSwitch("/auto"));
    EXPECT_FALSE(CommandLine::parse("LiveUpdate.exe /autodownloadnow").hasSwitch("/autodownload"));
    // The program's own name is no argument.
    EXPECT_FALSE(CommandLine::parse("/autodownload").hasSwitch("/autodownload"));
}

} // namespace
