#pragma once
// Boyer-Moore-Horspool search for a byte pattern in a range of memory the caller owns.
// Matches do not overlap: FindNext continues after the previous match.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Entry b is the lower-case form of byte b.
using LowerCaseMap = std::array<unsigned char, 256>;

// Lower-cases the letters A..Z only; the Windows build offers the locale's map.
const LowerCaseMap& asciiLowerCaseMap();

class TBaseSearch {
public:
    explicit TBaseSearch(const LowerCaseMap& lowerCase = asciiLowerCaseMap());
    virtual ~TBaseSearch() = default;
    TBaseSearch(const TBaseSearch&) = delete;
    TBaseSearch& operator=(const TBaseSearch&) = delete;

    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool value);
    const std::string& Pattern() const { return pattern_; }
    void SetPattern(const std::string& value);

    // Forgets the previous data; searches data .. data + length when data is present
    // and length > 0. The memory must stay valid while it is searched.
    virtual void SetData(const void* data, std::size_t length);

    // Byte offset of the first match from the start of the data, or -1.
    std::int64_t FindFirst();
    // Offset of the next match after the previous one, or -1.
    std::int64_t FindNext();

private:
    unsigned char key(unsigned char byte) const { return caseSensitive_ ? byte : lowerCase_[byte]; }
    void buildTables();
    bool windowMatches() const;

    LowerCaseMap lowerCase_;
    bool caseSensitive_ = false;
    std::string pattern_;
    bool tablesBuilt_ = false;
    std::array<std::int32_t, 256> skip_{};
    std::int32_t mismatchShift_ = 0;

    const unsigned char* data_ = nullptr;
    std::size_t length_ = 0;
    // Index of the last byte of the current window. SetData leaves no window, so a
    // FindNext before any FindFirst searches from the start.
    std::size_t position_ = 0;
    bool positioned_ = false;
};
