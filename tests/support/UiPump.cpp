#include "support/UiPump.h"

#include <windows.h>

#include "ui/MessageLoop.h"

#include <gtest/gtest.h>

namespace testsupport {

bool pumpMessagesUntil(const std::function<bool()>& done, int timeoutMilliseconds) {
    DWORD start = GetTickCount();
    while (!done()) {
        if (static_cast<int>(GetTickCount() - start) >= timeoutMilliseconds)
            return false;
        ui::ProcessMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

bool waitFor(const std::function<bool()>& done, const std::string& what, int timeoutMilliseconds) {
    if (pumpMessagesUntil(done, timeoutMilliseconds))
        return true;
    ADD_FAILURE() << "waited " << timeoutMilliseconds << " ms in vain for " << what;
    return false;
}

void pumpMessagesFor(int milliseconds) {
    pumpMessagesUntil([] { return false; }, milliseconds);
}

} // namespace testsupport
