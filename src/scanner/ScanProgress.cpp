#include "scanner/ScanProgress.h"

#include "ui/MessageLoop.h"

void ScanProgress::reset() {
    counters = {};
    page_.resetCounters();
    lastRefresh_ = GetTickCount();
}

void ScanProgress::refresh(const std::string* text) {
    // Counters first: whoever reacts to the new line sees the count that belongs to it.
    page_.showCounters(counters);
    if (text)
        page_.setCurrentObject(*text);
    lastRefresh_ = GetTickCount();
    ui::ProcessMessages();
}

void ScanProgress::show(const std::string& text) { refresh(&text); }

void ScanProgress::flush() { refresh(nullptr); }
