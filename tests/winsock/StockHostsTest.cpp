/*
 * Checks the stock hosts text of both Winsock families by cutting it into lines and comparing
 * everything after its 17 comment lines exactly.
 */
#include "winsock/StockHosts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Text after the last CR LF is not returned as a line but fails the check on start: "a\r\nb" gives
// {"a"} and leaves start at 3 while the size is 4.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return lines;
}

TEST(StockHosts, SeventeenCommentLinesThenTheLocalhostMapping) {
    struct Case {
        WinsockFamily family;
        std::vector<std::string> afterHeader;
    };
    const Case cases[] = {
        {WinsockFamily::Nt, {"", "127.0.0.1       localhost"}},
        {WinsockFamily::Windows9x, {"127.0.0.1     localhost"}},
    };
    for (const auto& c : cases) {
        const auto lines = linesOf(stockHostsFile(c.family));
        ASSERT_EQ(lines.size(), 17 + c.afterHeader.size());
        for (std::size_t i = 0; i < 17; ++i)
            EXPECT_EQ(lines[i].substr(0, 1), "#") << "line " << i + 1;
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 17, lines.end()), c.afterHeader);
    }
}

} // namespace
