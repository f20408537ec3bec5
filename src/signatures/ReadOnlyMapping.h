#pragma once
// A file mapped read-only, viewed piece by piece; every handle and view is released on
// every path.
#include <cstddef>
#include <cstdint>
#include <windows.h>

#include "components/WinHandle.h"

class MappedView {
public:
    MappedView(HANDLE mapping, std::uint64_t offset, std::size_t size);
    ~MappedView();
    MappedView(const MappedView&) = delete;
    MappedView& operator=(const MappedView&) = delete;

    const std::uint8_t* data() const { return static_cast<const std::uint8_t*>(view_); }
    explicit operator bool() const { return view_ != nullptr; }

private:
    void* view_;
};

class ReadOnlyMapping {
public:
    // An open file handle with read access; the mapping is not made for an empty file.
    explicit ReadOnlyMapping(HANDLE file, std::uint64_t size);

    HANDLE get() const { return mapping_.get(); }
    explicit operator bool() const { return mapping_.valid(); }

private:
    UniqueHandle mapping_;
};

// The size of an open file, or nothing when the system cannot tell.
bool fileSizeOf(HANDLE file, std::uint64_t& size);
