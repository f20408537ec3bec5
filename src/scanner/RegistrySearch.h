#pragma once
// The search for keys known only by their name that ends every full and custom scan:
// four subtrees where class registrations and browser add-ons live, or, with
// "Deep-scan system registry", five roots whole.
#include "components/RegistryView.h"
#include "scanner/RegistryPath.h"
#include "scanner/ScanEnvironment.h"
#include "scanner/ScanProgress.h"
#include "scanner/ScanRecorder.h"
#include "scanner/ScanState.h"

class RegistrySearcher {
public:
    RegistrySearcher(const ScanEnvironment& environment, ScanProgress& progress, ScanRecorder& recorder,
                     ScanState& state)
        : environment_(environment), progress_(progress), recorder_(recorder), state_(state) {}

    // Runs with DeepSearchRunning set, so that Stop only sets StopRequested; the search
    // then ends at the next key. Clears both flags at its end.
    // Under WOW64 the redirected parts of the subtrees are searched in the 64-bit half
    // too, its findings marked like those of the key phase; a key both halves share
    // is the native search's finding only.
    void RegistrySearch();
    void SearchRegistryTree(RegistryRoot root, const std::string& keyPath, RegistryView view = RegistryView::Native);

private:
    const ScanEnvironment& environment_;
    ScanProgress& progress_;
    ScanRecorder& recorder_;
    ScanState& state_;
};
