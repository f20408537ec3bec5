#include "components/HeapSort.h"

#include <stdexcept>

// Heap positions are 1-based: position p stands for the item StartIndex + p - 1.

bool THeapSort::less(int position1, int position2) const {
    return OnSortLess(StartIndex + position1 - 1, StartIndex + position2 - 1);
}

void THeapSort::swap(int position1, int position2) const {
    OnSortSwap(StartIndex + position1 - 1, StartIndex + position2 - 1);
}

void THeapSort::sift(int from, int last) const {
    int parent = from;
    int child = 2 * parent;
    while (child <= last) {
        if (child < last && less(child, child + 1))
            ++child;
        if (!less(parent, child))
            return;
        swap(parent, child);
        parent = child;
        child = 2 * child;
    }
}

void THeapSort::Sort(int lastIndex) const {
    const int count = lastIndex - StartIndex + 1;
    if (count <= 1)
        return;
    if (!OnSortLess || !OnSortSwap)
        throw std::logic_error("THeapSort::Sort needs OnSortLess and OnSortSwap");
    int left = count / 2 + 1;
    int right = count;
    for (;;) {
        if (left > 1) {
            --left;
            sift(left, right);
        } else {
            swap(right, 1);
            --right;
            if (right == 1)
                return;
            sift(1, right);
        }
    }
}
