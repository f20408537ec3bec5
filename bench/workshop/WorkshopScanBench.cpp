// What the embedded workshop adds to every start of the program, on this computer:
//   bench_workshop_scan.exe          the scan check by check (those of 5 ms or more) and
//                                    whole, best of three
//   bench_workshop_scan.exe window   the window made and its pages visited as the main
//                                    window does it, once, in a fresh process
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "settings/SettingsRecord.h"
#include "ui/Form.h"
#include "ui/Panel.h"
#include "workshop/AdvancedForm.h"
#include "workshop/ScanContext.h"
#include "workshop/WorkshopScan.h"

namespace {

double since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The window as the main window makes and embeds it, first time in this process.
void timeWindow() {
    ui::Form host({.className = "BenchWorkshopHost", .caption = "host", .clientWidth = 600, .clientHeight = 501});
    ui::Panel panel(host, "panelAdvancedWorkshop", {0, 0, 600, 501});
    const SettingsRecord settings;
    auto start = std::chrono::steady_clock::now();
    TAdvancedForm form(settings, AdvancedFormOptions{.owner = host.hwnd()});
    const double made = since(start);
    start = std::chrono::steady_clock::now();
    const std::pair<int, const char*> pages[] = {{TAdvancedForm::ConfigurationPage, "Configuration"},
                                                 {TAdvancedForm::HostsPage, "Hosts"},
                                                 {TAdvancedForm::ProcessPage, "Process"},
                                                 {TAdvancedForm::ScanPage, "Scan (scans)"}};
    for (const auto& [page, name] : pages) {
        const auto pageStart = std::chrono::steady_clock::now();
        form.showPage(page);
        std::printf("%s page shown: %.3f s\n", name, since(pageStart));
    }
    std::printf("window made: %.3f s, pages visited: %.3f s\n", made, since(start));
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "window") {
        timeWindow();
        return 0;
    }
    const SystemSources sources = thisComputersSources();
    const std::vector<ScanCheck> checks = workshopScanChecks();
    std::vector<double> best(checks.size(), 1e9);
    double bestWhole = 1e9;
    std::size_t lineCount = 0;
    for (int run = 0; run < 3; ++run) {
        ReportLines lines;
        ScanContext scan(sources, "about:blank", lines);
        const auto wholeStart = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < checks.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            runScanChecks({checks[i]}, scan);
            best[i] = std::min(best[i], std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        bestWhole = std::min(bestWhole,
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - wholeStart).count());
        lineCount = lines.size();
    }
    for (std::size_t i = 0; i < checks.size(); ++i)
        if (best[i] >= 0.005)
            std::printf("check %zu: %.3f s\n", i + 1, best[i]);
    std::printf("whole scan: %.3f s, %zu lines, %zu checks\n", bestWhole, lineCount, checks.size());
    return 0;
}
