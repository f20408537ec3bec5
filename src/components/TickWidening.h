#pragma once
// The 32-bit millisecond count of GetTickCount widened to 64 bits, for systems without
// GetTickCount64: the state keeps the wraps seen so far in its high half and the last
// count in its low half, updated without a lock.
#include <atomic>
#include <cstdint>

inline std::uint64_t widenTickCount(std::atomic<std::uint64_t>& state, std::uint32_t now) {
    std::uint64_t seen = state.load();
    for (;;) {
        const auto last = static_cast<std::uint32_t>(seen);
        std::uint64_t wraps = seen >> 32;
        if (now < last) {
            // A thread that read the count just before another stored a later one sees
            // it a little behind; only a jump back of more than half the range is a wrap.
            if (last - now < 0x80000000u)
                return seen;
            ++wraps;
        }
        const std::uint64_t next = wraps << 32 | now;
        if (state.compare_exchange_weak(seen, next))
            return next;
    }
}
