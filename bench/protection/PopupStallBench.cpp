// The popup blocker's browser-window watcher as the main window runs it (the system's
// Shell Windows object, a look every 2 s) on a window thread with OLE, for a while.
// Prints the longest time one message took on that thread (the longest stall the user
// could feel), the longest look, the looks taken with their time in all, and how often
// the Shell Windows object was made.
//   bench_popup_stall.exe [SECONDS]   (default 60)
#include <windows.h>
#include <ole2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "protection/PopupBlocker/IESniffer.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: bench_popup_stall [SECONDS]\n");
        return 2;
    }
    if (FAILED(OleInitialize(nullptr)))
        return 1;
    {
        int objectsMade = 0;
        double longestLook = 0;
        double timeInLooks = 0;
        TIESniffer sniffer([&] {
            ++objectsMade;
            return TIESniffer::systemShellWindows();
        });
        sniffer.setMonitorInterval(2000);
        sniffer.setActive(true);

        double longestMessage = 0;
        const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
        unsigned looksSeen = 0;
        while (Clock::now() < end) {
            MSG message;
            if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
                continue;
            }
            const Clock::time_point start = Clock::now();
            TranslateMessage(&message);
            DispatchMessageA(&message);
            const double took = millisecondsBetween(start, Clock::now());
            longestMessage = std::max(longestMessage, took);
            if (sniffer.pollCount() != looksSeen) {
                looksSeen = sniffer.pollCount();
                longestLook = std::max(longestLook, took);
                timeInLooks += took;
            }
        }
        std::printf("%d s: longest message %.1f ms, longest look %.1f ms, %u looks taking %.1f ms in all, "
                    "Shell Windows made %d times\n",
                    seconds, longestMessage, longestLook, sniffer.pollCount(), timeInLooks, objectsMade);
    }
    OleUninitialize();
    return 0;
}
