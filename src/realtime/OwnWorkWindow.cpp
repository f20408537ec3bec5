#include "realtime/OwnWorkWindow.h"

void OwnWorkWindow::flagRead(bool raised, std::uint32_t now) {
    // The moment the flag is seen down after being up counts as up: whatever the
    // monitor finds in that same look was made while it was up.
    if (raised || raised_) {
        seen_ = true;
        lastSeen_ = now;
    }
    raised_ = raised;
}

bool OwnWorkWindow::covers(std::uint32_t now) const { return raised_ || (seen_ && now - lastSeen_ <= graceMs); }
