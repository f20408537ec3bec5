/*
 * Wraps Win32 file mapping so that destructors release what was acquired; a failed mapping or view
 * shows only as a false bool conversion.
 */
#include "signatures/ReadOnlyMapping.h"

MappedView::MappedView(HANDLE mapping, std::uint64_t offset, std::size_t size)
    : view_(MapViewOfFile(mapping, FILE_MAP_READ, static_cast<DWORD>(offset >> 32), static_cast<DWORD>(offset), size)) {}

MappedView::~MappedView() {
    if (view_)
        UnmapViewOfFile(view_);
}

ReadOnlyMapping::ReadOnlyMapping(HANDLE file, std::uint64_t size) {
    if (size > 0)
        mapping_.reset(CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr));
}

bool fileSizeOf(HANDLE file, std::uint64_t& size) {
    DWORD high = 0;
    const DWORD low = GetFileSize(file, &high);
    // 0xFFFFFFFF is also a valid low half, for instance of a 4294967295-byte file, so the last
    // error decides.
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
        return false;
    size = (static_cast<std::uint64_t>(high) << 32) | low;
    return true;
}
