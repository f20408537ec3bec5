/*
 * Checks the in-memory pattern search: offsets count from 0, matches do not overlap, and -1 means
 * there is no further match. A table of cases compares the FindFirst and FindNext sequence with a
 * plain std::search loop. Further tests change the pattern, the case rule or the data between
 * calls, since one search object keeps its state from call to call.
 */
#include "components/BaseSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// Relies on the search returning a negative offset at the end; offset 0 is a valid match.
std::vector<std::int64_t> allMatches(TBaseSearch& search) {
    std::vector<std::int64_t> offsets;
    for (auto offset = search.FindFirst(); offset >= 0; offset = search.FindNext())
        offsets.push_back(offset);
    return offsets;
}

// Non-overlapping matches found by plain comparison, for cross-checking.
std::vector<std::int64_t> plainMatches(const std::string& data, const std::string& pattern, bool caseSensitive) {
    // The casts matter because std::tolower is undefined for negative values, which bytes from
    // 0x80 up become where char is signed.
    const auto equal = [caseSensitive](char a, char b) {
        return caseSensitive ? a == b : std::tolower(static_cast<unsigned char>(a)) ==
                                            std::tolower(static_cast<unsigned char>(b));
    };
    std::vector<std::int64_t> offsets;
    auto from = data.begin();
    for (;;) {
        // The pattern must not be empty: an empty one matches at from without moving it, and the
        // loop would not end.
        const auto found = std::search(from, data.end(), pattern.begin(), pattern.end(), equal);
        if (found == data.end())
            return offsets;
        offsets.push_back(found - data.begin());
        // Continues behind the whole match, so "aa" in "aaaaa" gives 0 and 2, not 0, 1, 2 and 3.
        from = found + static_cast<std::ptrdiff_t>(pattern.size());
    }
}

} // namespace

TEST(BaseSearch, FindsMatchesWithoutCaseOneAfterAnother) {
    const std::string data = "xxABCxxabc";
    TBaseSearch search;
    search.SetPattern("abc");
    search.SetData(data.data(), data.size());
    EXPECT_EQ(search.FindFirst(), 2);
    EXPECT_EQ(search.FindNext(), 7);
    EXPECT_EQ(search.FindNext(), -1);
    // Asking again after the end must keep giving -1 instead of wrapping round to the start.
    EXPECT_EQ(search.FindNext(), -1);
    EXPECT_EQ(search.FindFirst(), 2) << "FindFirst starts over";
}

TEST(BaseSearch, AgreesWithPlainComparison) {
    struct Case {
        std::string data;
        std::string pattern;
        bool caseSensitive;
    };
    // "abcab" in "abcabdabcabcab" gives 0 and 6; the one at 9 overlaps the second match and is
    // skipped. The data with zero bytes is built with explicit lengths, because a plain literal
    // would end at the first zero.
    const Case cases[] = {
        {"a", "a", false},
        {"abcdef", "a", true},
        {"abcdef", "f", true},
        {"aaaaa", "aa", true},
        {"abababab", "abab", true},
        {"xxABCxxabc", "abc", true},
        {"xxABCxxabc", "ABC", false},
        {"the cat sat on the mat", "at", false},
        {"abcabdabcabcab", "abcab", true},
        {"AbAbAbA", "bab", false},
        {"short", "longer than data", false},
        {"no match here", "zz", true},
        {std::string("\0\x01\xff\0\x01", 5), std::string("\0\x01", 2), true},
        {"\xC4\xE4", "\xE4", false},
    };
    for (const Case& c : cases) {
        TBaseSearch search;
        search.SetCaseSensitive(c.caseSensitive);
        search.SetPattern(c.pattern);
        search.SetData(c.data.data(), c.data.size());
        EXPECT_EQ(allMatches(search), plainMatches(c.data, c.pattern, c.caseSensitive))
            << c.pattern << " in " << c.data << (c.caseSensitive ? " (case-sensitive)" : "");
    }
}

TEST(BaseSearch, NothingToSearchGivesMinusOne) {
    const std::string data = "abc";
    TBaseSearch noData;
    noData.SetPattern("a");
    EXPECT_EQ(noData.FindFirst(), -1);

    TBaseSearch emptyPattern;
    emptyPattern.SetData(data.data(), data.size());
    EXPECT_EQ(emptyPattern.FindFirst(), -1);

    TBaseSearch zeroLength;
    zeroLength.SetPattern("a");
    zeroLength.SetData(data.data(), 0);
    EXPECT_EQ(zeroLength.FindFirst(), -1);

    TBaseSearch forgotten;
    forgotten.SetPattern("a");
    forgotten.SetData(data.data(), data.size());
    // Null data with length 0 must drop the text set just before.
    forgotten.SetData(nullptr, 0);
    EXPECT_EQ(forgotten.FindFirst(), -1);
}

TEST(BaseSearch, ChangedPatternOrCaseRebuildsTheTables) {
    const std::string data = "one Two three";
    TBaseSearch search;
    search.SetData(data.data(), data.size());
    search.SetPattern("two");
    EXPECT_EQ(search.FindFirst(), 4);
    // The same search object found "Two" at 4 without case; now "two" must no longer match it.
    search.SetCaseSensitive(true);
    EXPECT_EQ(search.FindFirst(), -1);
    search.SetPattern("three");
    EXPECT_EQ(search.FindFirst(), 8);
}

TEST(BaseSearch, LongerPatternInTheMiddleOfASearchStaysInsideTheData) {
    const std::string data = "abcabc";
    TBaseSearch search;
    search.SetData(data.data(), data.size());
    search.SetPattern("a");
    ASSERT_EQ(search.FindFirst(), 0);
    // Six bytes have room for "abcab" at offsets 0 and 1 only, and it matches at 0. A hit too near
    // the end would make the substr below come out shorter than the pattern.
    search.SetPattern("abcab");
    const auto offset = search.FindNext();
    ASSERT_GE(offset, 0);
    EXPECT_EQ(data.substr(static_cast<std::size_t>(offset), 5), "abcab");
}

TEST(BaseSearch, FindNextWithoutFindFirstStartsAtTheBeginning) {
    const std::string data = "zzq";
    TBaseSearch search;
    search.SetPattern("z");
    search.SetData(data.data(), data.size());
    EXPECT_EQ(search.FindNext(), 0);
    // The second call moves on by one, so a first FindNext acts just like FindFirst.
    EXPECT_EQ(search.FindNext(), 1);
}
