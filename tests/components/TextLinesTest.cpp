#include "components/TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(TextLines, EveryKindOfLineEnd) {
    const std::pair<std::string, std::vector<std::string_view>> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc\r\n\r\nd", {"a", "b", "c", "", "d"}},
        {"\n\n", {"", ""}},
        {"a\r", {"a"}},
        {"a\n\r", {"a", ""}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(splitTextLines(text), lines) << testing::PrintToString(text);
}

} // namespace
