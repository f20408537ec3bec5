/*
 * Checks the search over a file's contents: a file is named, then searched with the same FindFirst
 * and FindNext calls as data in memory. The tests also cover files that give no data, sharing with
 * a writer, and case rules for letters beyond ASCII.
 */
#include "components/FileSearch.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(FileSearch, SearchesTheWholeFile) {
    testsupport::TempFolder temp;
    const std::string file = temp.write("cookie.txt", "xxABCxxabc");
    TFileSearch search;
    search.SetPattern("abc");
    search.SetFilename(file);
    EXPECT_EQ(search.Filename(), file);
    EXPECT_EQ(search.FindFirst(), 2);
    EXPECT_EQ(search.FindNext(), 7);
    EXPECT_EQ(search.FindNext(), -1);

    search.SetPattern("x");
    EXPECT_EQ(search.FindFirst(), 0) << "a one-byte pattern at the very start";
}

TEST(FileSearch, FilesWithoutDataGiveMinusOne) {
    testsupport::TempFolder temp;
    const std::string searchable = temp.write("data.txt", "abc");
    const std::string locked = temp.write("locked.txt", "abc");
    // Share mode 0 makes other attempts to open the file fail while this handle is open.
    const HANDLE exclusive =
        CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);

    const std::string names[] = {temp.write("empty.txt", ""), locked, temp.withSlash() + "missing.txt", ""};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        TFileSearch search;
        search.SetPattern("a");
        // A usable file comes first, so the -1 below shows that a failed change also drops the
        // earlier data and name.
        search.SetFilename(searchable);
        ASSERT_EQ(search.FindFirst(), 0);
        search.SetFilename(name);
        EXPECT_EQ(search.Filename(), "");
        EXPECT_EQ(search.FindFirst(), -1);
    }
    CloseHandle(exclusive);
}

TEST(FileSearch, MappedFileStaysOpenForOthersToWrite) {
    testsupport::TempFolder temp;
    const std::string file = temp.write("shared.txt", "abc");
    TFileSearch search;
    search.SetFilename(file);
    // Opens only if the search, which still holds the file, lets others write to it.
    const HANDLE writer = CreateFileA(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(writer, INVALID_HANDLE_VALUE);
    CloseHandle(writer);
}

TEST(FileSearch, WithoutCaseComparesByTheLocaleRules) {
    if (GetACP() != 1252)
        GTEST_SKIP() << "the letters below belong to code page 1252";
    testsupport::TempFolder temp;
    // In code page 1252, 0xDC and 0xFC are the upper and lower case of one letter, so an
    // ASCII-only comparison would miss this match. 0xDF is the same on both sides.
    const std::string file = temp.write("umlaut.txt", "Gr\xDC\xDF");
    TFileSearch search;
    search.SetPattern("gr\xFC\xDF");
    search.SetFilename(file);
    EXPECT_EQ(search.FindFirst(), 0);
}
