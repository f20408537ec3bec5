/*
 * Checks the MD5 digest against known values and against itself when the input arrives in pieces,
 * then the comparison of a file's checksum with a signature text. The expected digests are written
 * out, except in the piecewise test, where the digest of the whole input is the yardstick.
 */
#include <gtest/gtest.h>

#include <string>

#include "signatures/ChecksumMatches.h"
#include "signatures/Md5.h"

namespace {

TEST(Md5, RfcTestSuite) {
    const std::pair<std::string, std::string> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : suite)
        EXPECT_EQ(Md5::hexOf(text), digest) << text;
}

TEST(Md5, PiecesOfAnySizeGiveTheSameDigest) {
    std::string data;
    // The step 31 is odd, so the bytes take all 256 values before repeating, and neighbouring
    // 64-byte blocks differ.
    for (int i = 0; i < 1000; ++i)
        data += static_cast<char>(i * 31 + 7);
    const std::string whole = Md5::hexOf(data);
    for (const std::size_t piece : {1u, 3u, 55u, 56u, 63u, 64u, 65u, 127u}) {
        Md5 md5;
        // The last piece is cut to what is left: pieces of 127 bytes end with one of 111.
        for (std::size_t i = 0; i < data.size(); i += piece)
            md5.update(data.data() + i, std::min(piece, data.size() - i));
        EXPECT_EQ(Md5::hex(md5.finish()), whole) << piece;
    }
    // Lengths around the padding boundary.
    EXPECT_EQ(Md5::hexOf(std::string(55, 'a')), "ef1772b6dff9a122358552954ad0df65");
    // Padding needs at least nine bytes, one marker and eight for the length. After 55 bytes they
    // just fill the 64-byte block; after 56 they spill into a second one.
    EXPECT_EQ(Md5::hexOf(std::string(56, 'a')), "3b0c8ac703f828b04c6c197006d17218");
    EXPECT_EQ(Md5::hexOf(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
}

TEST(ChecksumMatches, SubstringWithoutRegardToCase) {
    const std::string sum = "44d88612fea8a8f36de82e1278abb02f";
    // The checksum is looked for inside the signature and not the other way round: a signature one
    // digit short fails. An empty string on either side never matches, although it is a substring
    // of everything.
    struct Case {
        std::string checksum;
        std::string signature;
        bool matches;
    } cases[] = {
        {sum, sum, true},
        {sum, "44D88612FEA8A8F36DE82E1278ABB02F", true},
        {"44D88612FEA8A8F36DE82E1278ABB02F", sum, true},
        {sum, "00000000000000000000000000000000;" + sum, true},
        {sum, "", false},
        {"", sum, false},
        {"", "", false},
        {sum, sum.substr(0, 31), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChecksumMatches(c.checksum, c.signature), c.matches) << c.checksum << " in " << c.signature;
}

} // namespace
