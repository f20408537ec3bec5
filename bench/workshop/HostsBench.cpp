// The hosts editor on a hosts file of 20,000 lines, as blocking lists have them: the
// page loads the file, 1,000 lines are selected and toggled (which writes the file).
// Once with CR LF line ends and once with CR alone; prints the time of each step.
//   bench_hosts.exe FOLDER
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "ui/Form.h"
#include "ui/Panel.h"
#include "workshop/HostsPage.h"

namespace {

constexpr int lineCount = 20000;
constexpr int toggled = 1000;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One round on a file of the given line ends: load, select, toggle and save.
void measure(const std::string& path, const char* name, const char* lineEnd) {
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < lineCount; ++i)
            file << (i % 3 ? "0.0.0.0 ads" : "#0.0.0.0 ads") << i << ".example" << lineEnd;
    }
    ui::Form window({.className = "BenchHosts", .caption = "hosts", .clientWidth = 600, .clientHeight = 501});
    ui::Panel panel(window, "Hosts", {0, 0, 600, 501});
    THostsPage page(panel, path);
    window.show();

    auto start = std::chrono::steady_clock::now();
    page.pageShown();
    const double load = secondsSince(start);

    // The user's selection, made without repainting the list after every line.
    start = std::chrono::steady_clock::now();
    SendMessageA(page.HostsList.hwnd(), WM_SETREDRAW, FALSE, 0);
    for (int i = 0; i < lineCount; i += lineCount / toggled)
        page.HostsList.setSelected(i, true);
    SendMessageA(page.HostsList.hwnd(), WM_SETREDRAW, TRUE, 0);
    const double select = secondsSince(start);

    start = std::chrono::steady_clock::now();
    page.btnToggleLinesClick();
    const double toggle = secondsSince(start);

    std::printf("line_ends %s lines %d load_s %.3f select_s %.3f toggle_and_save_s %.3f\n", name,
                page.HostsList.count(), load, select, toggle);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_hosts FOLDER\n");
        return 2;
    }
    const std::string path = std::string(argv[1]) + "\\hosts";
    measure(path, "CRLF", "\r\n");
    // Text of CR line ends alone, which a line reader can search to its end for every
    // line (it did once, unnoticed).
    measure(path, "CR", "\r");
    return 0;
}
