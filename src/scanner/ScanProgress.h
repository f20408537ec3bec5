#pragma once
// The counters of a running scan and the line naming the object being examined, with
// the pacing that keeps the window responsive without letting repainting and message
// processing cost more than the scan itself: the page is rewritten, and pending
// messages are processed, when an interval has passed since the last time, and always
// when a phase or the scan ends.
#include <windows.h>

#include <string>

#include "scanner/ScanCounters.h"
#include "scanner/ScanningPage.h"

class ScanProgress {
public:
    explicit ScanProgress(ScanningPage& page) : page_(page) {}

    ScanCounters counters;

    void reset();
    // One more object examined, named by text; shown when due.
    void item(const std::string& text) {
        ++counters.objectsScanned;
        if (due())
            refresh(&text);
    }
    // A text that must show now (phase titles, the end of the scan).
    void show(const std::string& text);
    // Processes pending messages when due; the steps between items call it.
    void processMessagesWhenDue() {
        if (due())
            refresh(nullptr);
    }
    // The counters as they are, then every pending message.
    void flush();

private:
    // Often enough that a click on Stop is taken at once and the counters seem to run.
    static constexpr DWORD refreshInterval = 40;

    bool due() const { return GetTickCount() - lastRefresh_ >= refreshInterval; }
    void refresh(const std::string* text);

    ScanningPage& page_;
    DWORD lastRefresh_ = 0;
};
