#include "update/DatabaseDownloadCheck.h"

#include "signatures/ZlibStream.h"

#include <gtest/gtest.h>

namespace {

const std::string databaseText = "[Files]\r\nDemo.Threat,Demonstration file,demo.exe,\r\n";

std::string encoded(const std::string& text, const DatabaseKeys& keys = DefaultDatabaseKeys) {
    return DatabaseCipher(keys).encode(deflateBuffer(text));
}

TEST(DatabaseDownloadCheck, OnlyACompleteDatabaseWithSignaturesPasses) {
    const std::string good = encoded(databaseText);
    std::string flipped = good;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5A);
    struct Case {
        const char* what;
        std::string bytes;
        bool passes;
    };
    const Case cases[] = {
        {"database", good, true},
        {"truncated", good.substr(0, good.size() - 6), false},
        {"damaged in the middle", flipped, false},
        {"other key words", encoded(databaseText, {1, 2, 3}), false},
        {"zlib without the cipher", deflateBuffer(databaseText), false},
        {"no signatures in it", encoded("[Files]\r\n\r\n"), false},
        {"an error page", "<html><body>Not Found</body></html>", false},
        {"empty", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isSignatureDatabase(c.bytes, DefaultDatabaseKeys), c.passes) << c.what;
}

} // namespace
