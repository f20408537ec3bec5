/*
 * Covers the two steps that protect and shrink database text: a byte cipher driven by three 16-bit
 * key words, and zlib packing in memory or from stream to stream. The cipher is pinned by a
 * hand-worked example and by round trips, and its keys are also read from the [Database] section
 * of an INI file. The zlib tests pair a large round trip with damaged input that has to end in
 * ZlibError.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "settings/IniFile.h"
#include "signatures/DatabaseCipher.h"
#include "signatures/DatabaseSettings.h"
#include "signatures/ZlibStream.h"
#include "support/TempFolder.h"

namespace {

TEST(DatabaseCipher, EncodesWithTheStateAdvancedByThePlainByte) {
    // Worked by hand: the sum of plain byte and low state byte wraps at 256 (third
    // byte), and the high state byte masks the next byte.
    const DatabaseCipher cipher({0x0102, 0x1000, 0x0005});
    // The state starts as 0102, and its high byte 01 turns 41 into 40. Then 41 + 02 = 43, times
    // 1000 plus 5 and cut to 16 bits, gives 3005, so 30 turns 42 into 72 (all hexadecimal).
    EXPECT_EQ(cipher.encode("AB\xFFx"), std::string("\x40\x72\x8F\x38"));
    EXPECT_EQ(cipher.decode(std::string("\x40\x72\x8F\x38")), "AB\xFFx");
}

TEST(DatabaseCipher, DecodesOnlyWithTheSameKeys) {
    std::string text;
    // Since 7 is odd, the low byte of i * 7 runs through all 256 values, zero included, every 256
    // steps.
    for (int i = 0; i < 2000; ++i)
        text += static_cast<char>(i * 7);
    const DatabaseCipher built(DefaultDatabaseKeys);
    const std::string encoded = built.encode(text);
    EXPECT_EQ(encoded.size(), text.size());
    EXPECT_NE(encoded, text);
    EXPECT_EQ(built.decode(encoded), text);
    // One key word differs at a time, to show that each of them matters. This needs built-in words
    // other than 0x0101 for MultKey and 0x0203 for AddKey.
    for (const DatabaseKeys other : {DatabaseKeys{static_cast<std::uint16_t>(DefaultDatabaseKeys.StartKey ^ 0x0100),
                                                  DefaultDatabaseKeys.MultKey, DefaultDatabaseKeys.AddKey},
                                     DatabaseKeys{DefaultDatabaseKeys.StartKey, 0x0101, DefaultDatabaseKeys.AddKey},
                                     DatabaseKeys{DefaultDatabaseKeys.StartKey, DefaultDatabaseKeys.MultKey, 0x0203}})
        EXPECT_NE(DatabaseCipher(other).decode(encoded), text);
    EXPECT_EQ(built.decode(""), "");
}

TEST(DatabaseKeys, SettingsOverrideTheBuiltInKeyWords) {
    testsupport::TempFolder folder;
    const struct {
        const char* ini;
        DatabaseKeys keys;
    } cases[] = {
        {"", DefaultDatabaseKeys},
        {"[Database]\r\nStartKey=1\r\nMultKey=65535\r\nAddKey=0\r\n", {1, 65535, 0}},
        {"[Database]\r\nStartKey=65536\r\nMultKey=-1\r\nAddKey=0x10\r\n", DefaultDatabaseKeys},
        {"[Database]\r\nMultKey=7\r\n", {DefaultDatabaseKeys.StartKey, 7, DefaultDatabaseKeys.AddKey}},
    };
    // Each key falls back by itself: 65536 and -1 lie outside 16 bits and "0x10" is not taken as a
    // number, while 0 and 65535 are valid.
    for (const auto& c : cases) {
        const DatabaseKeys keys = readDatabaseKeys(IniFile(folder.write("Varnholt.ini", c.ini)));
        EXPECT_EQ(keys.StartKey, c.keys.StartKey) << c.ini;
        EXPECT_EQ(keys.MultKey, c.keys.MultKey) << c.ini;
        EXPECT_EQ(keys.AddKey, c.keys.AddKey) << c.ini;
    }
}

TEST(ZlibStream, InflatesWhatWasDeflatedInBlocks) {
    std::string text;
    // The long long factor is needed: 299999 * 7919 is about 2.4 billion, more than a 32-bit int
    // holds.
    for (int i = 0; i < 300000; ++i)
        text += "line " + std::to_string(i * 7919LL % 100003) + "\r\n";
    std::istringstream in(deflateBuffer(text));
    std::ostringstream out;
    int blocks = 0;
    inflateStream(in, out, [&] { ++blocks; });
    EXPECT_EQ(out.str(), text);
    EXPECT_GE(blocks, static_cast<int>(text.size() / ZlibBlockSize));
    EXPECT_EQ(inflateBuffer(deflateBuffer("")), "");
}

TEST(ZlibStream, RejectsDamagedTruncatedAndForeignData) {
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += std::to_string(i * 2654435761u) + ",";
    const std::string packed = deflateBuffer(text);
    std::string flipped = packed;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x55);
    std::string badChecksum = packed;
    // The last byte belongs to the checksum that closes a zlib stream, so the data itself still
    // unpacks and the final comparison alone can reject it.
    badChecksum.back() = static_cast<char>(badChecksum.back() ^ 1);
    for (const std::string& bad : {packed.substr(0, packed.size() - 5), flipped, badChecksum,
                                   std::string("[Files]\r\nnot packed\r\n"), std::string()})
        EXPECT_THROW(inflateBuffer(bad), ZlibError);
}

} // namespace
