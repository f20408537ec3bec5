#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "signatures/DatabaseCipher.h"
#include "signatures/DatabaseParser.h"
#include "signatures/StoredDatabase.h"
#include "signatures/ZlibStream.h"

namespace {

std::string stored(const std::string& text, DatabaseKeys keys = DefaultDatabaseKeys) {
    return DatabaseCipher(keys).encode(deflateBuffer(text));
}

// What the steps saw, in order.
struct Seen {
    std::string deciphered;
    std::vector<std::string> blocks;
    std::vector<std::size_t> progress;
    std::size_t total = 0;

    StoredDatabaseSteps steps() {
        return {[this](std::string_view piece) { return deciphered.append(piece), true; },
                [this](std::string_view block) { return blocks.emplace_back(block), true; },
                [this](std::size_t done, std::size_t all) { progress.push_back(done), total = all; }};
    }
};

void expectSameRecords(const SignatureArrays& a, const SignatureArrays& b, const std::string& how) {
    ASSERT_EQ(a.SpywareFiles.size(), b.SpywareFiles.size()) << how;
    for (std::size_t i = 0; i < a.SpywareFiles.size(); ++i) {
        EXPECT_EQ(a.SpywareFiles[i].ThreatName, b.SpywareFiles[i].ThreatName) << how;
        EXPECT_EQ(a.SpywareFiles[i].Folder, b.SpywareFiles[i].Folder) << how;
        EXPECT_EQ(a.SpywareFiles[i].FileName, b.SpywareFiles[i].FileName) << how;
        EXPECT_EQ(a.SpywareFiles[i].MD5, b.SpywareFiles[i].MD5) << how;
    }
    ASSERT_EQ(a.SpywareRegistryKeys.size(), b.SpywareRegistryKeys.size()) << how;
    for (std::size_t i = 0; i < a.SpywareRegistryKeys.size(); ++i)
        EXPECT_EQ(a.SpywareRegistryKeys[i].KeyPath, b.SpywareRegistryKeys[i].KeyPath) << how;
    ASSERT_EQ(a.SpywareDescriptions.size(), b.SpywareDescriptions.size()) << how;
    for (std::size_t i = 0; i < a.SpywareDescriptions.size(); ++i)
        EXPECT_EQ(a.SpywareDescriptions[i].Description, b.SpywareDescriptions[i].Description) << how;
    EXPECT_EQ(a.VirusIDs.size(), b.VirusIDs.size()) << how;
    EXPECT_EQ(a.SpywareMD5s.size(), b.SpywareMD5s.size()) << how;
    EXPECT_EQ(a.checksumCount, b.checksumCount) << how;
}

// Blocks of every size, down to one byte: lines longer than a block, CR LF pairs and
// headers cut anywhere, a last line without an end. Each block but the last ends a
// line; the work files get the deciphered bytes and the text, whole and in order.
TEST(StoredDatabase, BlocksOfEverySizeReadAsTheWholeText) {
    const std::string text = "T0,i,a.exe,\r\n[Registry]\r\nT1,i,HKEY_X\\k\\\r\r\n\n[Virus]\rV,0123\n"
                             "[Processes]\r\nT2,i,p.exe,4567\r\n[Description]\nT2,Adware,3,a, b,";
    const std::string bytes = stored(text);
    const SignatureArrays whole = parseDatabaseText(text);
    ASSERT_EQ(whole.SpywareDescriptions.size(), 1u);
    for (std::size_t size = 1; size <= text.size() + 1; ++size) {
        const std::string how = "blocks of " + std::to_string(size);
        Seen seen;
        const std::optional<SignatureArrays> read = readStoredDatabase(bytes, DefaultDatabaseKeys, seen.steps(), size);
        ASSERT_TRUE(read.has_value()) << how;
        expectSameRecords(*read, whole, how);
        EXPECT_EQ(seen.deciphered, deflateBuffer(text)) << how;
        std::string joined;
        for (std::size_t i = 0; i < seen.blocks.size(); ++i) {
            joined += seen.blocks[i];
            if (i + 1 < seen.blocks.size()) {
                EXPECT_EQ(seen.blocks[i].back(), '\n') << how;
            }
        }
        EXPECT_EQ(joined, text) << how;
        ASSERT_FALSE(seen.progress.empty()) << how;
        EXPECT_TRUE(std::is_sorted(seen.progress.begin(), seen.progress.end())) << how;
        EXPECT_EQ(seen.progress.back(), bytes.size()) << how;
        EXPECT_EQ(seen.total, bytes.size()) << how;
    }
}

TEST(StoredDatabase, RefusesWhatIsNoCompleteStream) {
    const std::string text = "[Files]\r\nT,i,a.exe,\r\n";
    const std::string good = stored(text);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"no zlib stream", "\x12\x34 this is no database at all"},
        {"other key words", stored(text, {1, 2, 3})},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"half", good.substr(0, good.size() / 2)},
    };
    for (const auto& [name, bytes] : cases) {
        Seen seen;
        EXPECT_FALSE(readStoredDatabase(bytes, DefaultDatabaseKeys, seen.steps(), 4).has_value()) << name;
    }
    // Bytes after the stream are no damage, and reach the first work file too.
    Seen seen;
    EXPECT_TRUE(readStoredDatabase(good + "tail", DefaultDatabaseKeys, seen.steps()).has_value());
    EXPECT_EQ(seen.deciphered, deflateBuffer(text) + DatabaseCipher(DefaultDatabaseKeys).decode(good + "tail").substr(good.size()));
}

// A work file that cannot be written stops the load at once, while the workers still
// have most of a large text ahead of them.
TEST(StoredDatabase, AFailedStepStopsTheLoad) {
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += "Threat" + std::to_string(i) + ",info,%WinDir%\\file" + std::to_string(i) + ".exe,\r\n";
    const std::string bytes = stored(text);
    for (const bool failDeciphered : {true, false}) {
        int calls = 0;
        const std::function<bool(std::string_view)> fail = [&calls](std::string_view) { return ++calls, false; };
        const std::function<bool(std::string_view)> keep = [](std::string_view) { return true; };
        const StoredDatabaseSteps steps{failDeciphered ? fail : keep, failDeciphered ? keep : fail, {}};
        EXPECT_FALSE(readStoredDatabase(bytes, DefaultDatabaseKeys, steps, 4096).has_value()) << failDeciphered;
        EXPECT_EQ(calls, 1) << failDeciphered;
    }
}

} // namespace
