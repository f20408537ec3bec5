/*
 * Tests what an update is judged by: SHA-256 digests, the release manifest that lists sizes and
 * digests of files, and the text of the installed version. The two readers are held to opposite
 * rules. The manifest must be refused as a whole for one malformed line, while the installed
 * version is read leniently, with 0 standing for a number that is missing or unreadable.
 */
#include "update/InstalledVersion.h"
#include "update/ReleaseManifest.h"
#include "update/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Sha256, KnownDigests) {
    // SHA-256 works on 64-byte blocks and appends at least 9 bytes: an end mark and an 8-byte
    // length. So 55 bytes just fill one block, 56 need a second, and 64 are followed by a block of
    // padding alone. The million bytes make 15625 full blocks before the padding.
    const struct {
        std::string data;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits the first last block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        // 55 and 64 bytes: the edges of one padding block.
        {std::string(55, 'x'), "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
        {std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sha256Hex(c.data), c.digest) << c.data.size() << " bytes";
}

// Both are well-formed digests of 64 lowercase hex digits, and they differ, so a mix-up between
// two files would show.
const std::string hashA(64, 'a');
const std::string hashB = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

std::string manifestText(const std::string& body) { return "Varnholt release manifest\r\n" + body; }

TEST(ReleaseManifest, ReadsTheNumbersAndEachFile) {
    // The accepted text is deliberately uneven: it has an empty line, a key the reader does not
    // know (Expires), entries on both sides of it, and a last line ending in \n alone. None of
    // these may make the manifest fail.
    const auto manifest = parseReleaseManifest(manifestText(
        "Release=403\r\nDatabaseSerial=2027010301\r\n\r\nFile=/liveupdate/update.dat,183724," + hashA +
        "\r\nExpires=20270201\r\nFile=/liveupdate/Varnholt-setup.exe,0," + hashB + "\n"));
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->release, 403);
    // This serial still fits a signed 32-bit number, whose largest value is 2147483647.
    EXPECT_EQ(manifest->databaseSerial, 2027010301);
    ASSERT_TRUE(manifest->file("/liveupdate/update.dat"));
    EXPECT_EQ(manifest->file("/liveupdate/update.dat")->size, 183724u);
    EXPECT_EQ(manifest->file("/liveupdate/update.dat")->sha256, hashA);
    ASSERT_TRUE(manifest->file("/liveupdate/Varnholt-setup.exe"));
    // A size of 0 is a valid entry, not a missing one.
    EXPECT_EQ(manifest->file("/liveupdate/Varnholt-setup.exe")->size, 0u);
    EXPECT_FALSE(manifest->file("/liveupdate/other.dat"));
    EXPECT_FALSE(manifest->file("/LIVEUPDATE/update.dat")); // site paths are compared exactly
}

TEST(ReleaseManifest, RefusesAnythingMalformed) {
    // The smallest valid body. Many cases add one bad line to it, so that nothing else can be the
    // cause of the refusal.
    const std::string numbers = "Release=403\r\nDatabaseSerial=7\r\n";
    // The bad values sit close to good ones: 2147483648 is one more than a signed 32-bit number
    // holds, the short hash has 63 digits, and the one ending in g keeps the length of 64. The
    // overlong manifest is filled up with line ends, so it is its length that must be refused.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"another title", "Varnholt release manifest 2\r\n" + numbers},
        {"title with a blank", " Varnholt release manifest\r\n" + numbers},
        {"no release", manifestText("DatabaseSerial=7\r\n")},
        {"no serial", manifestText("Release=403\r\n")},
        {"two releases (which one counts?)", manifestText(numbers + "Release=999\r\n")},
        {"two serials", manifestText(numbers + "DatabaseSerial=1\r\n")},
        {"a line without =", manifestText(numbers + "garbage\r\n")},
        {"a signed release", manifestText("Release=-1\r\nDatabaseSerial=7\r\n")},
        {"a release with a blank", manifestText("Release= 403\r\nDatabaseSerial=7\r\n")},
        {"a release over 32 bits", manifestText("Release=2147483648\r\nDatabaseSerial=7\r\n")},
        {"an empty serial", manifestText("Release=403\r\nDatabaseSerial=\r\n")},
        {"a hash too short", manifestText(numbers + "File=/a,1," + hashA.substr(1) + "\r\n")},
        {"a hash in capitals", manifestText(numbers + "File=/a,1," + std::string(64, 'A') + "\r\n")},
        {"a hash with another digit", manifestText(numbers + "File=/a,1," + hashA.substr(1) + "g\r\n")},
        {"no size", manifestText(numbers + "File=/a,," + hashA + "\r\n")},
        {"a size with a sign", manifestText(numbers + "File=/a,+1," + hashA + "\r\n")},
        {"a path not from /", manifestText(numbers + "File=a,1," + hashA + "\r\n")},
        {"no hash", manifestText(numbers + "File=/a,1\r\n")},
        {"the same path twice", manifestText(numbers + "File=/a,1," + hashA + "\r\nFile=/a,1," + hashB + "\r\n")},
        {"longer than any manifest",
         manifestText(numbers + std::string(static_cast<std::size_t>(manifestMaximumBytes), '\n'))},
    };
    // The File line that the cases below vary is accepted in its correct form.
    ASSERT_TRUE(parseReleaseManifest(manifestText(numbers + "File=/a,1," + hashA + "\r\n")));
    for (const auto& c : cases)
        EXPECT_FALSE(parseReleaseManifest(c.text)) << c.what;
}

TEST(ReleaseManifest, AFileMatchesOnlyWithItsSizeAndHash) {
    // Size and digest must both agree: "abd" has the right size but another digest, and the last
    // check has the right digest but the wrong size.
    const ManifestFile entry{3, sha256Hex("abc")};
    EXPECT_TRUE(matchesManifestFile(entry, "abc"));
    EXPECT_FALSE(matchesManifestFile(entry, "abd"));
    EXPECT_FALSE(matchesManifestFile(entry, "abcd"));
    EXPECT_FALSE(matchesManifestFile({4, sha256Hex("abc")}, "abc"));
}

TEST(InstalledVersion, TheSecondLineIsTheDatabaseSerial) {
    // \r\n, \n and \r each end a line, and \r\n counts as one end, or the serial would be looked
    // for on an empty line. An empty first line still counts as the first: "\r\n5\r\n" has release
    // 0 and serial 5. Blanks around a number are ignored.
    const struct {
        const char* text;
        int release;
        int serial;
    } cases[] = {
        {"402\r\n", 402, 0},      {"403\r\n2027010301\r\n", 403, 2027010301}, {"403\n17", 403, 17},
        {"403\r17\r\n", 403, 17}, {"403\r\nx\r\n", 403, 0},                   {"", 0, 0},
        {"\r\n5\r\n", 0, 5},      {" 403 \r\n 9 \r\n", 403, 9},
    };
    for (const auto& c : cases) {
        const InstalledVersion version = readInstalledVersion(c.text);
        EXPECT_EQ(version.release, c.release) << c.text;
        EXPECT_EQ(version.databaseSerial, c.serial) << c.text;
        // The reader of the release alone must agree with the full reader on the same text.
        EXPECT_EQ(versionNumberOf(c.text), c.release) << c.text;
    }
    // A serial of 0 is written as no second line at all, which reads back as 0, so the pair
    // survives writing and reading.
    EXPECT_EQ(installedVersionFileText({402, 0}), "402\r\n");
    EXPECT_EQ(installedVersionFileText({403, 17}), "403\r\n17\r\n");
}

} // namespace
