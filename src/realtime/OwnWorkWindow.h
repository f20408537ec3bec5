#pragma once
// Whether a change is Varnholt's own work: the main program raises "BlockAllProcesses"
// while a scan or a repair runs. The monitor reads the flag only when it looks, so a
// change seen just after the flag went down still counts: the repair made it and ended
// before the monitor came to read the flag.
#include <cstdint>

class OwnWorkWindow {
public:
    // How long after the flag was last seen up changes still count as Varnholt's.
    static constexpr std::uint32_t graceMs = 2000;

    // The flag as read at tick `now` (milliseconds, wrapping).
    void flagRead(bool raised, std::uint32_t now);
    bool covers(std::uint32_t now) const;

private:
    bool raised_ = false;
    bool seen_ = false;
    std::uint32_t lastSeen_ = 0;
};
