#include "remediation/RepairFixture.h"

#include "remediation/Quarantine/QuarantineDisk.h"

#include <tlhelp32.h>

namespace repairtests {
namespace {

// Explorer processes by identifier: a repair that meets a resisting process starts
// Explorer again, and a test ends what its repair started.
std::set<unsigned long> explorerProcesses() {
    std::set<unsigned long> found;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return found;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (lstrcmpiA(entry.szExeFile, "explorer.exe") == 0)
            found.insert(entry.th32ProcessID);
    CloseHandle(snapshot);
    return found;
}

ui::FormOptions hiddenWindow() {
    ui::FormOptions options;
    options.className = "VarnholtRepairTests";
    options.caption = "Repair tests";
    return options;
}

} // namespace

RepairFixture::RepairFixture()
    : layout_{program_.withSlash()},
      window_(hiddenWindow()),
      log_(window_, "RepairLog", {0, 0, 400, 300}, ui::ScrollBars::Both, true),
      explorersBefore_(explorerProcesses()) {
    previousResponder_ = ui::setMessageBoxResponder([this](const std::string& text, const std::string& caption,
                                                           UINT flags) {
        asked_.push_back({text, caption, flags});
        return boxAnswer_;
    });
}

RepairFixture::~RepairFixture() {
    ui::setMessageBoxResponder(previousResponder_);
    for (const unsigned long id : explorerProcesses())
        if (!explorersBefore_.count(id))
            if (const HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, id)) {
                TerminateProcess(process, 0);
                CloseHandle(process);
            }
}

std::vector<std::string> RepairFixture::repair(const std::vector<RepairItem>& items, RepairChoices choices) {
    log_.clear();
    const RepairLogLines log{[this](const std::string& line) { log_.addLine(line); },
                             [this](const std::string& text) { log_.appendToLastLine(text); }};
    RepairRun run(layout_, choices, log, totals_);
    IniFile index(layout_.indexFile());
    run.run(items, index, [this](const std::string& stamp, const BackupSet& set, IniFile& into) {
        return writeSet(stamp, set, into);
    });
    index.close();
    rebootNeeded_ = run.rebootNeeded();
    std::vector<std::string> lines = log_.lines();
    EXPECT_FALSE(lines.empty());
    if (!lines.empty()) {
        EXPECT_EQ(lines.front().rfind("[*** Repair log created on: ", 0), 0u) << lines.front();
        lines.erase(lines.begin());
    }
    return lines;
}

bool RepairFixture::writeSet(const std::string& stamp, const BackupSet& set, IniFile& index) {
    return storeBackupSet(layout_, stamp, set, index);
}

bool RepairFixture::explorerRunning() { return !explorerProcesses().empty(); }

std::string RepairFixture::onlyStamp() const {
    const IniFile index(layout_.indexFile());
    const auto sections = index.sectionNames();
    EXPECT_EQ(sections.size(), 1u);
    return sections.empty() ? std::string() : sections.front();
}

} // namespace repairtests
