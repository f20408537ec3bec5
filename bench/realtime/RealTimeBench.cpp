// The activity monitor's reaction time, driven from outside (built on its own by
// scripts/bench-realtime): a Run value written, or a line added to the hosts file, until
// the monitor's question is on the screen; each question is then denied and the old
// state awaited, so every round starts from the same state. Prints one line per kind:
//   kind N median_ms M max_ms X
//   RealTimeBench.exe ROUNDS
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* runKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

HWND visibleQuestion() {
    const HWND question = FindWindowA("TRealTimeMonitorQuestionForm", nullptr);
    return question && IsWindowVisible(question) ? question : nullptr;
}

struct Search {
    const char* name;
    HWND found;
};

BOOL CALLBACK matchName(HWND child, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropA(child, "Name")));
    char name[64] = "";
    if (atom && GlobalGetAtomNameA(atom, name, sizeof name) && std::string(name) == search->name) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

// The control of the window whose "Name" property is name.
HWND namedChild(HWND top, const char* name) {
    Search search{name, nullptr};
    EnumChildWindows(top, matchName, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool waitUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        Sleep(1);
    }
    return true;
}

double nowMs() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Makes the change, times it to the question, denies it and waits for undo() to hold.
bool round(const std::function<void()>& change, const std::function<bool()>& undone, std::vector<double>& times) {
    const double start = nowMs();
    change();
    HWND question = nullptr;
    if (!waitUntil([&] { return (question = visibleQuestion()) != nullptr; }, 10'000))
        return false;
    times.push_back(nowMs() - start);
    SendMessageA(namedChild(question, "btnDeny"), BM_CLICK, 0, 0);
    return waitUntil(undone, 10'000);
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void report(const char* kind, std::vector<double> times) {
    if (times.empty()) {
        std::printf("%s 0 median_ms - max_ms -\n", kind);
        return;
    }
    std::sort(times.begin(), times.end());
    std::printf("%s %u median_ms %.0f max_ms %.0f\n", kind, static_cast<unsigned>(times.size()),
                times[times.size() / 2], times.back());
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    HKEY run = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, runKey, 0, nullptr, 0, KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, &run, nullptr);
    const auto valueAbsent = [run] {
        return RegQueryValueExA(run, "VarnholtBench", nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS;
    };
    std::vector<double> registryTimes;
    for (int i = 0; i < rounds; ++i) {
        Sleep(200);
        const bool done = round(
            [run] { RegSetValueExA(run, "VarnholtBench", 0, REG_SZ, reinterpret_cast<const BYTE*>("C:\\x.exe"), 9); },
            valueAbsent, registryTimes);
        if (!done)
            break;
    }
    RegCloseKey(run);
    report("run_value", registryTimes);

    // Where the monitor looks for it: the system folder's drivers\etc on the NT family,
    // the Windows folder on 95/98/ME (the script runs this program as the same Windows).
    char folder[MAX_PATH + 1] = "";
    const bool ntFamily = (GetVersion() & 0x80000000) == 0;
    if (ntFamily)
        GetSystemDirectoryA(folder, MAX_PATH);
    else
        GetWindowsDirectoryA(folder, MAX_PATH);
    const std::string hosts = std::string(folder) + (ntFamily ? "\\drivers\\etc\\hosts" : "\\hosts");
    const std::string original = fileBytes(hosts);
    std::vector<double> hostsTimes;
    for (int i = 0; i < rounds; ++i) {
        Sleep(200);
        const bool done = round(
            [&] {
                std::ofstream out(hosts, std::ios::binary | std::ios::trunc);
                out << original << "\r\n10.66.66.66 bank.example\r\n";
            },
            [&] { return fileBytes(hosts) == original; }, hostsTimes);
        if (!done)
            break;
    }
    report("hosts_file", hostsTimes);
    return 0;
}
