#include "components/FileSearch.h"

#include "components/WinHandle.h"

#include <windows.h>

namespace {

constexpr DWORD twoGiB = 0x80000000u;

LowerCaseMap makeLocaleLowerCaseMap() {
    LowerCaseMap map{};
    for (int b = 0; b < 256; ++b) {
        char text[2] = {static_cast<char>(b), '\0'};
        CharLowerBuffA(text, 1);
        map[static_cast<std::size_t>(b)] = static_cast<unsigned char>(text[0]);
    }
    return map;
}

} // namespace

const LowerCaseMap& localeLowerCaseMap() {
    static const LowerCaseMap map = makeLocaleLowerCaseMap();
    return map;
}

TFileSearch::TFileSearch() : TBaseSearch(localeLowerCaseMap()) {}

TFileSearch::~TFileSearch() { release(); }

void TFileSearch::release() {
    SetData(nullptr, 0);
    if (view_ != nullptr)
        UnmapViewOfFile(view_);
    view_ = nullptr;
    filename_.clear();
}

void TFileSearch::SetFilename(const std::string& name) {
    release();
    if (name.empty())
        return;
    const UniqueHandle file(CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return;
    DWORD sizeHigh = 0;
    const DWORD size = GetFileSize(file.get(), &sizeHigh);
    if (size == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
        return;
    if (sizeHigh != 0 || size == 0 || size >= twoGiB)
        return;
    const UniqueHandle mapping(CreateFileMappingA(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping)
        return;
    view_ = MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0);
    if (view_ == nullptr)
        return;
    SetData(view_, size);
    filename_ = name;
}
