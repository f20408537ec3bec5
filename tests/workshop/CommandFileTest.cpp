#include <gtest/gtest.h>

#include <set>

#include "workshop/CommandFile.h"

namespace {

struct CommandCase {
    const char* commandLine;
    const char* file;
};

class CommandFileTest : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandFileTest, FindsTheFileTheCommandStarts) {
    const std::set<std::string> files{"C:\\Program Files\\Tool\\tool.exe", "C:\\WINDOWS\\run.exe", "here.exe"};
    const auto exists = [&](const std::string& path) { return files.count(path) > 0; };
    EXPECT_EQ(CommandFile(GetParam().commandLine, exists), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Lines, CommandFileTest, testing::Values(
    CommandCase{"C:\\WINDOWS\\run.exe", "C:\\WINDOWS\\run.exe"},
    CommandCase{"C:\\WINDOWS\\run.exe /s /quiet", "C:\\WINDOWS\\run.exe"},
    CommandCase{"\"C:\\Program Files\\Tool\\tool.exe\"", "C:\\Program Files\\Tool\\tool.exe"},
    CommandCase{"\"C:\\Program Files\\Tool\\tool.exe\" -start", "C:\\Program Files\\Tool\\tool.exe"},
    CommandCase{"C:\\Program Files\\Tool\\tool.exe -start now", "C:\\Program Files\\Tool\\tool.exe"},
    // A program without a path counts only when it lies in the current folder.
    CommandCase{"notepad.exe readme.txt", ""},
    CommandCase{"here.exe /x", "here.exe"},
    CommandCase{"", ""},
    CommandCase{"\"", ""},
    CommandCase{"\"C:\\Program Files\\Tool\\tool.exe -x", ""}));

} // namespace
