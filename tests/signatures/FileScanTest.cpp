/*
 * Writes small files into a temporary folder and checks what the header test, the virus pattern
 * scan and the file checksum make of them. The image helper builds the files for the first two,
 * with one header property varied at a time. Each test owns its folder, and a later step may
 * reopen by name a file that an earlier step wrote.
 */
#include <gtest/gtest.h>

#include <string>
#include <windows.h>

#include "components/WinHandle.h"
#include "signatures/ExecutableImage.h"
#include "signatures/FileChecksum.h"
#include "signatures/Md5.h"
#include "signatures/VirusFileScan.h"
#include "support/TempFolder.h"

namespace {

// A file with a DOS header whose new-header offset is `offset`, the PE signature there
// unless `signature` says otherwise, and `body` after the headers.
std::string image(std::size_t size, std::uint32_t offset = 0x80, const std::string& signature = std::string("PE\0\0", 4),
                  const std::string& body = "") {
    std::string bytes(size, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    // The offset goes in little-endian at bytes 60 to 63, so 0x80 is stored as 80 00 00 00. With a
    // size of 63 the fourth byte falls on the string's terminator, which may only be set to zero,
    // so such an image needs an offset below 0x1000000.
    for (int i = 0; i < 4; ++i)
        bytes[60 + i] = static_cast<char>(offset >> (8 * i));
    // An offset near the top of the range leaves no room: 0xFFFFFFF0 + 4 is far above 4096, so no
    // signature is written and only the offset field shows it.
    if (offset + signature.size() <= size)
        bytes.replace(offset, signature.size(), signature);
    // The body ends 16 bytes before the end of the file: 13 bytes in a file of 70000 start at
    // 69971.
    if (!body.empty())
        bytes.replace(size - body.size() - 16, body.size(), body);
    return bytes;
}

TEST(ExecutableImage, HeaderRules) {
    testsupport::TempFolder folder;
    // The pair 0x80 + 248 and 0x80 + 247 pins the limit: 376 bytes are enough for an offset of
    // 0x80, 375 are not.
    const struct {
        const char* name;
        std::string content;
        bool executable;
    } cases[] = {
        {"pe.exe", image(0x80 + 248), true},
        {"short.exe", image(63, 0x10), false},
        {"zero-offset.exe", image(4096, 0), false},
        {"no-pe.exe", image(4096, 0x80, "NE"), false},
        {"header-cut.exe", image(0x80 + 247), false},
        {"offset-beyond.exe", image(4096, 0xFFFFFFF0u), false},
        {"text.txt", std::string(500, 'x'), false},
        {"empty.exe", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsExecutableImage(folder.write(c.name, c.content)), c.executable) << c.name;
    EXPECT_FALSE(IsExecutableImage(folder.withSlash() + "missing.exe"));
}

TEST(ScanFileForViruses, ResultsForEveryKindOfFile) {
    testsupport::TempFolder folder;
    VirusPatterns patterns;
    patterns.VirusNames = {"Plain", "Gapped"};
    // The first pattern is VARNHOLT-DEMO in hex. The second is VARNHOLT-GAP, one byte of any
    // value, then -B, which the x in gapped.exe fills. Results count from 1, in the order of this
    // list.
    patterns.VirusPatternMatcher.compile({"5641524E484F4C542D44454D4F", "5641524E484F4C542D474150?2D42"});
    const struct {
        const char* name;
        std::string content;
        int result;
    } cases[] = {
        {"infected.exe", image(70000, 0x80, std::string("PE\0\0", 4), "VARNHOLT-DEMO"), 1},
        {"gapped.exe", image(400, 0x80, std::string("PE\0\0", 4), "VARNHOLT-GAPx-B"), 2},
        {"clean.exe", image(70000), NoVirusPattern},
        {"63-bytes.exe", image(63, 0x10), NotAnExecutableImage},
        {"mz-offset-zero.exe", image(4096, 0, std::string("PE\0\0", 4), "VARNHOLT-DEMO"), NotAnExecutableImage},
        {"no-pe.exe", image(4096, 0x80, "XX", "VARNHOLT-DEMO"), NotAnExecutableImage},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScanFileForViruses(patterns, folder.write(c.name, c.content)), c.result) << c.name;
    EXPECT_EQ(ScanFileForViruses(patterns, folder.withSlash() + "missing.exe"), NotAnExecutableImage);

    // Relies on infected.exe from the loop above: the same file that gave 1 gives NoVirusPattern
    // when no pattern is compiled.
    const VirusPatterns nothingBuilt;
    EXPECT_EQ(ScanFileForViruses(nothingBuilt, folder.withSlash() + "infected.exe"), NoVirusPattern);
}

TEST(FileChecksum, DigestOfTheWholeFile) {
    testsupport::TempFolder folder;
    const std::string eicar = R"(X5O!P%@AP[4\PZX54(P^)7CC)7}$EICAR-STANDARD-ANTIVIRUS-TEST-FILE!$H+H*)";
    EXPECT_EQ(FileChecksum(folder.write("eicar.com", eicar)), "44d88612fea8a8f36de82e1278abb02f");
    EXPECT_EQ(FileChecksum(folder.write("empty.txt", "")), "d41d8cd98f00b204e9800998ecf8427e");
    // A missing file yields the digest of empty input, so the digest alone cannot tell it from an
    // empty file.
    EXPECT_EQ(FileChecksum(folder.withSlash() + "missing.txt"), "d41d8cd98f00b204e9800998ecf8427e");

    // Larger than one view of the mapping.
    std::string large(17u << 20, 'a');
    // The last byte differs from the rest, so a digest that stops short of the end cannot agree.
    large.back() = 'b';
    EXPECT_EQ(FileChecksum(folder.write("large.bin", large)), Md5::hexOf(large));

    // Another program writing the file does not keep it from being hashed; one that
    // shares nothing makes it unreadable.
    const std::string open = folder.write("open.txt", "abc");
    {
        // The writer holds write access, so the checksum can open the file only if its own share
        // mode allows writing too.
        UniqueHandle writer(CreateFileA(open.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(writer.valid());
        EXPECT_EQ(FileChecksum(open), "900150983cd24fb0d6963f7d28e17f72");
    }
    // The writer must be closed by now, because an open that shares nothing fails while another
    // handle is in use.
    UniqueHandle exclusive(CreateFileA(open.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(exclusive.valid());
    EXPECT_EQ(FileChecksum(open), "d41d8cd98f00b204e9800998ecf8427e");
}

} // namespace
