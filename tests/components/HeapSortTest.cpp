/*
 * Drives the heap sort through its two events: the sorter works on index numbers, while the items
 * stay in SortRun, which compares and swaps them. The tests cover short ranges, missing events,
 * mixed orders and a range inside a longer list.
 */
#include "components/HeapSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Sorts items[start .. last] through the events and counts the events called.
struct SortRun {
    std::vector<int> items;
    int comparisons = 0;
    int swaps = 0;

    void sort(int start, int last) {
        THeapSort sorter;
        sorter.StartIndex = start;
        // The arguments are positions, not values. An index outside the list makes at() throw and
        // so fails the test.
        sorter.OnSortLess = [this](int a, int b) {
            ++comparisons;
            return items.at(static_cast<std::size_t>(a)) < items.at(static_cast<std::size_t>(b));
        };
        sorter.OnSortSwap = [this](int a, int b) {
            ++swaps;
            std::swap(items.at(static_cast<std::size_t>(a)), items.at(static_cast<std::size_t>(b)));
        };
        sorter.Sort(last);
    }
};

} // namespace

TEST(HeapSort, RangesOfAtMostOneItemCallNoEvent) {
    // The last pair starts behind its end, 5 to 2, and must count as empty.
    for (const auto& [start, last] : {std::pair{0, 0}, std::pair{0, -1}, std::pair{3, 3}, std::pair{5, 2}}) {
        SortRun run{{4, 3, 2, 1, 0, 9}};
        run.sort(start, last);
        EXPECT_EQ(run.comparisons, 0) << start << ".." << last;
        EXPECT_EQ(run.swaps, 0) << start << ".." << last;
    }
}

TEST(HeapSort, MissingEventsAreRefusedOnlyWhenThereIsWorkToDo) {
    THeapSort sorter;
    EXPECT_NO_THROW(sorter.Sort(0));
    // Items 0 and 1 need a comparison, so the unset events now matter.
    EXPECT_THROW(sorter.Sort(1), std::logic_error);
}

TEST(HeapSort, SortsAscendingWhateverTheInitialOrder) {
    const std::vector<std::vector<int>> inputs = {
        {1, 2},
        {2, 1},
        {3, 1, 2},
        {5, 4, 3, 2, 1},
        {1, 2, 3, 4, 5, 6},
        {7, 7, 1, 7, 1, 1, 7},
        {9, -3, 0, 12, 5, 5, -8, 100, 42, 0, 3, 17, -1},
    };
    for (const auto& input : inputs) {
        SortRun run{input};
        run.sort(0, static_cast<int>(input.size()) - 1);
        auto expected = input;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(run.items, expected);
    }
}

TEST(HeapSort, SortsOnlyTheRangeFromStartIndex) {
    SortRun run{{9, 8, 6, 1, 5, 0, 7}};
    // Positions 2 to 5 hold 6, 1, 5, 0 and become 0, 1, 5, 6; the 9, 8 and 7 around them must
    // stay.
    run.sort(2, 5);
    EXPECT_EQ(run.items, (std::vector<int>{9, 8, 0, 1, 5, 6, 7}));
}
