#pragma once
// Heap sort of any indexed collection: the caller keeps the items and answers the
// comparisons and exchanges through two events. Equal items may change their order.
#include <functional>

class THeapSort {
public:
    using SortLessEvent = std::function<bool(int index1, int index2)>;
    using SortSwapEvent = std::function<void(int index1, int index2)>;

    int StartIndex = 0;
    // True when the item at index1 sorts before the item at index2.
    SortLessEvent OnSortLess;
    SortSwapEvent OnSortSwap;

    // Sorts the items StartIndex .. lastIndex ascending. Throws std::logic_error when
    // a range of two or more items is to be sorted and an event is missing.
    void Sort(int lastIndex) const;

private:
    void sift(int from, int last) const;
    bool less(int position1, int position2) const;
    void swap(int position1, int position2) const;
};
