#include "components/Threads.h"

#include <utility>

namespace {

// Set by tests while no thread starts.
ThreadStartRefusal& refusal() {
    static ThreadStartRefusal installed;
    return installed;
}

} // namespace

void setThreadStartRefusal(ThreadStartRefusal installed) { refusal() = std::move(installed); }

bool threadStartRefused() { return refusal() && refusal()(); }
