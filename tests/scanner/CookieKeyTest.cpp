#include "scanner/CookieKey.h"

#include <gtest/gtest.h>

namespace {

TEST(CookieKeyTest, DropsTheUserNameAndTheCounter) {
    const struct {
        const char* fileName;
        const char* key;
    } cases[] = {
        {"abc@def[2].txt", "@def.txt"},
        {"abc@def[1].txt", "@def.txt"},
        {"def.txt", "def.txt"},
        {"abc@def.txt", "@def.txt"},
        {"abc@def]x[1.txt", "@def]x[1.txt"},  // "]" before "[" keeps the brackets
        {"abc@def[12.txt", "@def[12.txt"},    // no closing bracket
        {"ab[1]c@d[2].txt", "@d[2].txt"},     // only the first counter goes
        {"@only.txt", "@only.txt"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CookieKey(c.fileName), c.key) << c.fileName;
}

} // namespace
